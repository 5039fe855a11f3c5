/*
 * Pumps SDL's event queue into the game's Input and keeps track of whether the window can be seen
 * or the app was asked to quit. A poll first replays the events held back during sleep, then
 * drains SDL's queue. Each fresh event goes to track, which updates the quit and visibility flags,
 * and then to dispatch, which offers it to the window before handle translates it. While the
 * window is asleep, waitWhileAsleep takes events instead: it tracks them at once but stores them,
 * so the game receives them in order at the next poll. Opened pads and current fingers are kept in
 * maps that live across polls.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Once this many events wait, a move replaces the same pointer's move just before it: a long
// time away must not fill memory, and the last move says where the pointer is.
constexpr std::size_t movesKeptUpTo = 4096;

// The game's numbers are not SDL's order: right is 1 and middle is 2, while SDL counts the middle
// button before the right. Extra buttons give nothing, and handle then drops the event.
std::optional<int> buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// SDL's axes span the whole signed 16-bit range; the pad's end at 1.
float padValue(Sint16 value) { return std::clamp(static_cast<float>(value) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX), -1.0f, 1.0f); }

std::string padName(SDL_GameController* pad) {
    const char* name = SDL_GameControllerName(pad);
    // SDL returns null for a pad without a name, and a std::string must not be built from null.
    return name ? name : "unnamed";
}

}  // namespace

// A failed start is not fatal: the other devices still work, and padsReady_ stays false so the
// destructor does not shut down what never started.
SdlInput::SdlInput(SdlWindow& window) : window_(window) {
    // Pads already plugged in arrive as device-added events on the first poll.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        padsReady_ = true;
    } else {
        Log::warning(std::string("game pads cannot be used: ") + SDL_GetError());
    }
}

SdlInput::~SdlInput() {
    // Pads are closed before their subsystem is shut down, while their handles are still valid.
    for (const auto& entry : pads_) SDL_GameControllerClose(entry.second);
    if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadAxis> SdlInput::padAxisOf(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::optional<PadButton> SdlInput::padButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<Key> SdlInput::keyOf(std::int32_t sdlKey) {
    // Relies on both SDL's letters and Key's running from A to Z without gaps: SDLK_c is SDLK_a +
    // 2, so it becomes Key::A + 2. A letter Key inserted or reordered would shift the mapping.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sdlKey - SDLK_a));
    switch (sdlKey) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_PAUSE: return Key::Pause;
        default: return std::nullopt;
    }
}

void SdlInput::poll(Input& input) {
    // These were tracked when they were taken, so they are only dispatched here. They are older
    // than anything still in SDL's queue and must go first, or a release could reach the game
    // before its press.
    for (const SDL_Event& event : kept_) dispatch(event, input);
    kept_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        track(event);
        dispatch(event, input);
    }
}

void SdlInput::waitWhileAsleep(int timeoutMs) {
    // The deadline is fixed once, so a stream of events cannot extend the wait: with 100 ms from
    // tick 5000, an event at 5030 leaves 70 ms for the next wait. A negative timeout counts as 0.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
    SDL_Event event;
    while (asleep() && !quit_) {
        const Uint64 now = SDL_GetTicks64();
        // Past the deadline it still takes what is waiting, without waiting for more.
        if (!SDL_WaitEventTimeout(&event, now < deadline ? static_cast<int>(deadline - now) : 0)) return;
        track(event);
        keep(event);
    }
}

void SdlInput::keep(const SDL_Event& event) {
    const bool move = event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERMOTION;
    // Only the newest kept event is compared, so a move is never merged across a press, a release
    // or another finger's move, and the order of events holds.
    const bool sameMove = move && !kept_.empty() && kept_.back().type == event.type &&
                          (event.type == SDL_MOUSEMOTION || kept_.back().tfinger.fingerId == event.tfinger.fingerId);
    // With 4096 events kept and finger 7's move last, another move of finger 7 overwrites it,
    // while a move of finger 8 or a key event is still appended as number 4097.
    if (sameMove && kept_.size() >= movesKeptUpTo) {
        kept_.back() = event;
    } else {
        kept_.push_back(event);
    }
}

void SdlInput::dispatch(const SDL_Event& event, Input& input) {
    // An event the window claims as its own never reaches the game.
    if (!window_.handleWindowKeys(event)) handle(event, input);
}

// Minimising and going to the background have separate flags, since either alone means asleep; a
// restored window does not end the background state. Quit is never cleared once set.
void SdlInput::track(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: inBackground_ = true; break;
        // Not at "will enter": drawing is allowed again only once the app is in front.
        case SDL_APP_DIDENTERFOREGROUND: inBackground_ = false; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: windowHidden_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED: windowHidden_ = false; break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlInput::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: input.loseFocus(); break;
        case SDL_APP_DIDENTERFOREGROUND: input.gainFocus(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: input.loseFocus(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: input.gainFocus(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send repeated key-downs; only the first counts as a press.
            if (event.key.repeat) break;
            std::optional<Key> key = keyOf(event.key.keysym.sym);
            if (!key) break;
            if (event.type == SDL_KEYDOWN) {
                input.usedDevice(InputDevice::KeyboardMouse);
                input.pressKey(*key);
            } else {
                input.releaseKey(*key);
            }
            break;
        }
        // The renderer has already put mouse positions into game pixels.
        case SDL_MOUSEMOTION: input.movePointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            std::optional<int> button = buttonOf(event.button.button);
            if (!button) break;
            const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            // The pointer is brought to the click's own position before the button changes, so the
            // press or release happens in the right place. An unchanged position causes no move.
            if (at != input.pointerPosition()) input.movePointer(at);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.pressPointer(*button);
            } else {
                input.releasePointer(*button);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: touch(event, input); break;
        // SDL's "which" is a device index when a pad is added but an instance id when it is
        // removed, so the two handlers take different numbers.
        case SDL_CONTROLLERDEVICEADDED: padAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which, input); break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::optional<PadAxis> axis = padAxisOf(event.caxis.axis)) input.pad().setAxis(*axis, padValue(event.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::optional<PadButton> button = padButtonOf(event.cbutton.button);
            if (!button) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input.pad().pressButton(*button);
            } else {
                input.pad().releaseButton(*button);
            }
            break;
        }
        default: break;
    }
}

void SdlInput::touch(const SDL_Event& event, Input& input) {
    // SDL's renderer has already made finger positions fractions of the game
    // screen (its logical size).
    const Vec2 size = window_.gameSize();
    // On a 640 by 360 game screen, a finger at (0.5, 0.25) lands at (320, 90).
    const Vec2 at{event.tfinger.x * size.x, event.tfinger.y * size.y};
    const Finger finger{event.tfinger.touchId, event.tfinger.fingerId};
    if (event.type == SDL_FINGERDOWN) {
        input.touchDown(touchIdFor(finger), at);
        return;
    }
    auto found = touchIds_.find(finger);
    if (found == touchIds_.end()) return;  // it went down before the game was listening
    if (event.type == SDL_FINGERMOTION) {
        input.touchMove(found->second, at);
    } else {
        input.touchUp(found->second, at);
        // Erased only after touchUp has read the id; from here on the number is free for the next
        // finger.
        touchIds_.erase(found);
    }
}

int SdlInput::touchIdFor(Finger finger) {
    if (auto found = touchIds_.find(finger); found != touchIds_.end()) return found->second;
    // Takes the lowest number no current finger holds: with 0, 1 and 2 down, lifting 1 makes the
    // next finger 1 again.
    int id = 0;
    while (std::any_of(touchIds_.begin(), touchIds_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    touchIds_[finger] = id;
    return id;
}

void SdlInput::padAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning(std::string("cannot open the game pad just plugged in: ") + SDL_GetError());
        return;
    }
    // Keyed by instance id because a device index can change as pads come and go, and the removal
    // event carries the instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL may announce a pad twice (at start-up and on its first scan); each open counts, so close the extra one.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    Log::info("game pad connected: " + padName(pad));
}

void SdlInput::padRemoved(std::int32_t instanceId, Input& input) {
    auto found = pads_.find(instanceId);
    // A pad that was never opened here leaves the shared pad state alone, so its removal cannot
    // let go of what another pad holds.
    if (found == pads_.end()) return;
    Log::info("game pad disconnected: " + padName(found->second));
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    // A pulled cable must not leave the trigger held or the stick pushed.
    input.pad().release();
}

}  // namespace engine
