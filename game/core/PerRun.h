#pragma once
#include <cstdint>
#include <utility>

#include "engine/runtime/Engine.h"

namespace game {

// A static value of the game that belongs to one run: it starts again from
// its initial value when a new engine runs. The game itself has one run per
// process; tests and the runner start many.
template <class T>
class PerRun {
public:
    explicit PerRun(T initial) : initial_(initial), value_(std::move(initial)) {}

    T& get() {
        engine::Engine* e = engine::Engine::current();
        std::uint64_t serial = e ? e->serial() : 0;
        if (serial != serial_) {
            serial_ = serial;
            value_ = initial_;
        }
        return value_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }
    PerRun& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

private:
    T initial_;
    T value_;
    std::uint64_t serial_ = 0;
};

}  // namespace game
