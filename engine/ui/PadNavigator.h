#pragma once
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/ui/FocusCandidate.h"

namespace engine {

class Canvas;
class Gamepad;
class Input;
class Painter;

// Works the menus with a game pad: the d-pad and the left stick move a focus
// between the controls of the top-most canvas that has any, A submits the
// focused one (a Button clicks; a TouchButton presses its key for one frame;
// left and right move a focused Slider instead of the focus),
// and the UI draws a glowing outline over it.
//
// While an on-screen joystick is active and shown the pad plays instead: no
// focus, no navigation. Nothing is focused until the pad is used; from then on
// every new screen starts on its first control, and a touch or a click hands
// the screen back to the pointer. A direction press that lands the focus on a
// screen only shows where it is; from there, each press moves it to the
// nearest control in that direction.
class PadNavigator {
public:
    static constexpr float stickEngage = 0.5f;   // the stick steps once past this...
    static constexpr float stickRelease = 0.4f;  // ...and again only after falling below this
    static constexpr float firstRepeat = 0.45f;  // seconds a held stick waits before stepping again
    static constexpr float repeatEvery = 0.15f;  // then one step each this many seconds

    // Once a frame, after the pointer events; `unscaledDt` in real seconds, since menus run paused.
    void update(Input& input, const std::vector<Canvas*>& canvases, float unscaledDt);

    // The focused control's object, or null.
    GameObject* focused() const { return focus_.get(); }
    // The outline over the focused control, when it lies on `canvas`.
    void paintFocus(Painter& painter, const Canvas& canvas) const;

private:
    enum class Step { None, Up, Down, Left, Right };

    Step dpadStep(const Gamepad& pad) const;
    Step stickStep(const Gamepad& pad, float dt);
    static Step stepToward(Vec2 stick);
    static const FocusCandidate* nearest(const std::vector<FocusCandidate>& candidates, const FocusCandidate& from, Step step);
    void submit(const FocusCandidate& candidate, Input& input);

    Handle<GameObject> focus_;
    bool padInUse_ = false;
    std::optional<Key> tappedKey_;  // pressed by a submit; let go on the next frame
    Step stickHeld_ = Step::None;
    float repeatIn_ = 0;
};

}  // namespace engine
