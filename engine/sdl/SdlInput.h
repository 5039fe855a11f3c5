#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlWindow;

// SDL's keyboard, mouse and touch events as the game's input, in game
// screen pixels. Every touch event of a frame is passed on, in order.
class SdlInput {
public:
    explicit SdlInput(SdlWindow& window) : window_(window) {}

    // Takes every waiting event: the window's own keys go to the window, the rest into `input`.
    void poll(Input& input);
    void handle(const SDL_Event& event, Input& input);
    // The window was closed (or the app asked to end).
    bool quitRequested() const { return quit_; }

    // The game's key for an SDL key, if the game reads it.
    static std::optional<Key> keyOf(std::int32_t sdlKey);

private:
    using Finger = std::pair<std::int64_t, std::int64_t>;  // touch device, finger

    void touch(const SDL_Event& event, Input& input);
    int touchIdFor(Finger finger);

    SdlWindow& window_;
    bool quit_ = false;
    // SDL's finger ids are arbitrary; the game sees small ones, each reused once its finger lifts.
    std::map<Finger, int> touchIds_;
};

}  // namespace engine
