#pragma once
#include <exception>
#include <string>

#include "engine/services/GameError.h"
#include "engine/services/Log.h"

namespace engine {

// Every call from the engine into game code goes through here: a GameError
// ends that one operation and is logged as an error with its own text; any
// other exception is logged too, so that one faulty component cannot end the run.
template <class Fn>
void guarded(const char* where, Fn&& fn) noexcept {
    try {
        fn();
    } catch (const GameError& e) {
        Log::error(e.what());
    } catch (const std::exception& e) {
        Log::error(std::string("unexpected exception in ") + where + ": " + e.what());
    }
}

}  // namespace engine
