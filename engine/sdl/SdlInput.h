#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlWindow;

// SDL's keyboard, mouse, touch and game-controller events as the game's
// input, in game screen pixels. Every touch event of a frame is passed on, in
// order. Game pads come and go while the game runs: each one SDL's built-in
// mapping database knows is opened as it is plugged in, and all of them drive
// the one pad state; pulling one out lets go of everything it held.
class SdlInput {
public:
    explicit SdlInput(SdlWindow& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes every waiting event: the window's own keys go to the window, the rest into `input`.
    void poll(Input& input);
    void handle(const SDL_Event& event, Input& input);
    // The window was closed (or the app asked to end).
    bool quitRequested() const { return quit_; }

    // The game's key for an SDL key, if the game reads it.
    static std::optional<Key> keyOf(std::int32_t sdlKey);
    // The pad's controls for SDL's controller axes and buttons, if the game reads them.
    static std::optional<PadAxis> padAxisOf(int sdlAxis);
    static std::optional<PadButton> padButtonOf(int sdlButton);
    // Game pads plugged in and opened.
    int padCount() const { return static_cast<int>(pads_.size()); }

private:
    using Finger = std::pair<std::int64_t, std::int64_t>;  // touch device, finger

    void touch(const SDL_Event& event, Input& input);
    int touchIdFor(Finger finger);
    void padAdded(int deviceIndex);
    void padRemoved(std::int32_t instanceId, Input& input);

    SdlWindow& window_;
    bool quit_ = false;
    bool padsReady_ = false;                             // SDL's game-controller part started
    std::map<std::int32_t, _SDL_GameController*> pads_;  // by SDL joystick instance id
    // SDL's finger ids are arbitrary; the game sees small ones, each reused once its finger lifts.
    std::map<Finger, int> touchIds_;
};

}  // namespace engine
