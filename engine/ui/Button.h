#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

class Graphic;

// A click: a pointer goes down on the button and comes up on it. Works on
// pointer events, from the UI system's ray cast or sent straight to the
// object (the headless runner's click). The target graphic shows the state
// through its tint. A shortcut key, or a pad's A while the button has the
// pad's focus, clicks it too (the UI system decides which button that is).
class Button : public Component {
public:
    bool interactable = true;
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Handle<Graphic> targetGraphic;  // none: the object's own graphic
    std::vector<ClickBinding> onClick;
    std::optional<Key> shortcut;  // none: only pointers and the pad's focus click it

    // Handlers run after the scene's bindings, in the order added. Adding or
    // removing inside a click applies from the next handler on: a handler
    // removed during a click that has not run yet does not run.
    int addClickHandler(std::function<void()> handler);
    void removeClickHandler(int id);

    // Interactable itself, enabled and active, and under no non-interactable canvas group.
    bool isInteractable() const;
    // A click with no pointer, as the game gives one for the player: only
    // when interactable. Returns whether it clicked.
    bool submit();
    bool isPressed() const { return pressedBy_.has_value(); }

    void update() override;
    void onDisable() override;
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    static void describe(Fields<Button>& f);

private:
    Graphic* graphic() const;
    void applyTint();
    void click();

    std::optional<int> pressedBy_;  // the pointer that went down on it
    bool pointerInside_ = false;    // that pointer is still over it
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextHandlerId_ = 1;
};

}  // namespace engine
