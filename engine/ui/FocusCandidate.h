#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Slider;
class TouchButton;

// A control the pad's focus can rest on: an interactable Button, a Slider,
// or a TouchButton marked focusable, shown (its canvas groups' alpha above 0) and
// under no non-interactable group. Valid for the frame it was found in.
struct FocusCandidate {
    Handle<GameObject> object;
    Button* button = nullptr;  // one of these three is set
    TouchButton* touchButton = nullptr;
    Slider* slider = nullptr;
    Rect rect;  // where it is drawn, screen pixels

    // The candidates of the top-most canvas that has any (highest
    // sortingOrder, then the one drawn last), in that canvas's drawing order,
    // so that a dialog over the HUD takes the pad. `canvases` are in drawing order.
    static std::vector<FocusCandidate> ofTopCanvas(const std::vector<Canvas*>& canvases);
};

}  // namespace engine
