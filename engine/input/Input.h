#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position;  // game screen pixels, origin top left
    TouchPhase phase = TouchPhase::Began;
    // It went down on a UI graphic (a control, the HUD): it belongs to the UI,
    // not the battlefield. The UI system marks it in the frame it goes down.
    bool overUi = false;
};

// The kind of device the player last worked: what the game names its controls by.
enum class InputDevice { None, Touch, KeyboardMouse, Pad };

// One touch or pointer change, in arrival order; several may come in one frame.
struct PointerChange {
    enum class Kind { TouchDown, TouchMove, TouchUp, ButtonDown, ButtonUp, Move } kind;
    int id = 0;  // touch id or mouse button
    Vec2 position;
};

// The input state the game reads: axes, keys, touches, the pointer and the
// window's focus. Devices (keyboard, mouse, touch screen, game pad, the
// on-screen controls, the window, a test script) write into it during the
// input phase of a frame; "went down this frame" flags last exactly one frame.
// The pad's own state is kept apart; the engine's pad mapping turns it into
// axes and keys, so game code reads a pad like any other device.
class Input {
public:
    static constexpr int pointerButtons = 3;  // 0 left, 1 right, 2 middle

    // "Horizontal" or "Vertical", in [-1, 1]. The on-screen joystick or a
    // script sets it; otherwise the arrow and WASD keys drive it.
    float axis(std::string_view name) const;
    // What a device or script set with setAxis, without the keyboard's part.
    float axisSetting(std::string_view name) const;
    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<PointerChange>& changesThisFrame() const { return changes_; }

    // The mouse's position, or where the last finger on the open field was
    // (the on-screen controls put it there), so an aimed shot has a target.
    Vec2 pointerPosition() const { return pointer_; }
    // False until the mouse moved or a finger touched the open field.
    bool pointerPlaced() const { return pointerPlaced_; }
    bool pointerButton(int b) const { return valid(b) && buttonHeld_[static_cast<std::size_t>(b)]; }
    bool pointerButtonDown(int b) const { return valid(b) && buttonDown_[static_cast<std::size_t>(b)]; }
    bool pointerButtonUp(int b) const { return valid(b) && buttonUp_[static_cast<std::size_t>(b)]; }

    // Whether the player is with the game: false from the moment its window
    // loses the focus, is minimised or hidden, or the app goes to the
    // background, until the focus comes back. A new input has the focus.
    bool hasFocus() const { return focused_; }
    bool focusLost() const { return focusLost_; }      // this frame
    bool focusGained() const { return focusGained_; }  // this frame
    // The way a pad's aiming stick points, in the world (y up), unit length;
    // none while the stick rests.
    std::optional<Vec2> aimStick() const { return aimStick_; }

    const Gamepad& pad() const { return pad_; }
    Gamepad& pad() { return pad_; }

    // The device the player last pressed, touched or pushed; None before the first.
    // A mouse counts from its first button, not from a move (a window gets one as it opens).
    InputDevice lastDevice() const { return lastDevice_; }
    // For the devices: the player worked this one (a finger or the mouse tell by themselves).
    void usedDevice(InputDevice device) { lastDevice_ = device; }

    // Start of a frame: clears the one-frame flags and lifted touches.
    void beginFrame();

    void pressKey(Key k);
    void releaseKey(Key k);
    void setAxis(std::string_view name, float value);
    void movePointer(Vec2 position);
    void pressPointer(int button);
    void releasePointer(int button);
    void touchDown(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchUp(int id, Vec2 position);
    // For the UI system: the touch went down on a UI graphic.
    void markTouchOverUi(int id);
    // For the UI system: a finger on the open field is where the pointer now is.
    // Unlike movePointer it is no pointer change of its own.
    void placePointer(Vec2 position);
    // Every held key, pointer button and finger comes up where it is, as if the
    // devices let go: for when they stop reporting (the game was away) and would
    // leave something held for good.
    void letGo();
    // Several devices report one loss (focus lost and minimised): only a change counts.
    void loseFocus();
    void gainFocus();
    void setAimStick(std::optional<Vec2> direction) { aimStick_ = direction; }

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static bool valid(int b) { return b >= 0 && b < pointerButtons; }
    float keyboardAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;
    Touch* findTouch(int id);

    std::array<bool, keyCount> held_{};
    std::array<bool, keyCount> down_{};
    std::array<bool, keyCount> up_{};
    float horizontal_ = 0;
    float vertical_ = 0;
    std::vector<Touch> touches_;
    std::vector<PointerChange> changes_;
    Vec2 pointer_;
    bool pointerPlaced_ = false;
    InputDevice lastDevice_ = InputDevice::None;
    std::array<bool, pointerButtons> buttonHeld_{};
    std::array<bool, pointerButtons> buttonDown_{};
    std::array<bool, pointerButtons> buttonUp_{};
    bool focused_ = true;
    bool focusLost_ = false;
    bool focusGained_ = false;
    Gamepad pad_;
    std::optional<Vec2> aimStick_;
};

}  // namespace engine
