#pragma once
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// What a suspended routine waits for. The scheduler turns a duration into an
// absolute time on the right clock when the routine hands control back.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
};

// A timed routine: a C++20 coroutine that a component starts with
// startRoutine(). It runs at once up to its first co_await, then resumes after
// each wait, on the game's one thread, until it ends or its object is
// destroyed or deactivated.
//
//     Routine HouseManager::startHouseExplosion() {
//         co_await seconds(4);
//         ObjectiveDestroyed = true;
//     }
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable behind seconds(), nextFrame() and realSeconds().
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stands still at time scale 0).
inline WaitAwaiter seconds(double s) { return {{WaitKind::GameSeconds, s}}; }
// Waits until the next frame's routine pass.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0}}; }
// Waits this many seconds of unscaled time (runs on at time scale 0).
inline WaitAwaiter realSeconds(double s) { return {{WaitKind::RealSeconds, s}}; }

}  // namespace engine
