#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlWindow;

// SDL's keyboard, mouse, touch, game-controller and window events as the
// game's input, in game screen pixels. Every touch event of a frame is passed
// on, in order. The focus is lost when the window loses it, is minimised or
// hidden, or the app goes to the background, and comes back with the focus, a
// restore or the return to the foreground. Game pads come and go while the
// game runs: each one SDL's built-in mapping database knows is opened as it is
// plugged in, and all of them drive the one pad state; pulling one out lets go
// of everything it held.
class SdlInput {
public:
    explicit SdlInput(SdlWindow& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes every waiting event, those kept by waitWhileAsleep first: the
    // window's own keys go to the window, the rest into `input`.
    void poll(Input& input);
    void handle(const SDL_Event& event, Input& input);
    // The window was closed (or the app asked to end).
    bool quitRequested() const { return quit_; }

    // Nothing of the game can be seen: the window is minimised or hidden, or
    // the app is in the background (where it must not draw), as far as the
    // events taken so far tell.
    bool asleep() const { return windowHidden_ || inBackground_; }
    // Waits until an event wakes the window or asks to quit, or `timeoutMs`
    // have passed, keeping the events for the next poll instead of handing
    // them to the game. Bounded, so a caller is never stuck in here.
    void waitWhileAsleep(int timeoutMs);

    // The game's key for an SDL key, if the game reads it.
    static std::optional<Key> keyOf(std::int32_t sdlKey);
    // The pad's controls for SDL's controller axes and buttons, if the game reads them.
    static std::optional<PadAxis> padAxisOf(int sdlAxis);
    static std::optional<PadButton> padButtonOf(int sdlButton);
    // Game pads plugged in and opened.
    int padCount() const { return static_cast<int>(pads_.size()); }

private:
    using Finger = std::pair<std::int64_t, std::int64_t>;  // touch device, finger

    // What an event says about the window's state, apart from the game's input.
    void track(const SDL_Event& event);
    void dispatch(const SDL_Event& event, Input& input);
    void keep(const SDL_Event& event);
    void touch(const SDL_Event& event, Input& input);
    int touchIdFor(Finger finger);
    void padAdded(int deviceIndex);
    void padRemoved(std::int32_t instanceId, Input& input);

    SdlWindow& window_;
    bool quit_ = false;
    bool windowHidden_ = false;
    bool inBackground_ = false;
    std::vector<SDL_Event> kept_;                        // taken while asleep, for the next poll
    bool padsReady_ = false;                             // SDL's game-controller part started
    std::map<std::int32_t, _SDL_GameController*> pads_;  // by SDL joystick instance id
    // SDL's finger ids are arbitrary; the game sees small ones, each reused once its finger lifts.
    std::map<Finger, int> touchIds_;
};

}  // namespace engine
