/*
 * Follows one pointer from press to release and runs the click when it comes up inside while the
 * button is interactable. The pointer events and update all end in applyTint, which works the
 * colour out from the current state, so no event has to undo another's tint. A release and submit
 * share click(), which runs the scene's bindings before the handlers added in code.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

int Button::addClickHandler(std::function<void()> handler) {
    // Ids count up and are not reused, so an old id cannot remove a newer handler.
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void Button::removeClickHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool Button::isInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::stateOf(gameObject()).interactable; }

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Button::applyTint() {
    Graphic* g = graphic();
    if (!g) return;
    if (!isInteractable()) {
        g->setTint(disabledColor);
    } else {
        // A held button goes back to its normal colour while the pointer is off it, though the
        // press is kept.
        g->setTint(pressedBy_ && pointerInside_ ? pressedColor : normalColor);
    }
}

// Interactable can change from anywhere; the tint follows once a frame.
void Button::update() { applyTint(); }

void Button::onDisable() {
    // The press is forgotten, so a release that arrives after disabling does not click.
    pressedBy_.reset();
    if (Graphic* g = graphic()) g->setTint(Color{});
}

void Button::onPointerEnter(const PointerEvent& event) {
    // Other pointers passing over leave the tracked one's state alone.
    if (pressedBy_ == event.pointerId) pointerInside_ = true;
    applyTint();
}

void Button::onPointerExit(const PointerEvent& event) {
    if (pressedBy_ == event.pointerId) pointerInside_ = false;
    applyTint();
}

void Button::onPointerDown(const PointerEvent& event) {
    // The first pointer owns the press; a second finger is ignored until it is released.
    if (!pressedBy_ && isInteractable()) {
        pressedBy_ = event.pointerId;
        pointerInside_ = true;
    }
    applyTint();
}

void Button::onPointerUp(const PointerEvent& event) {
    if (pressedBy_ != event.pointerId) return;
    const bool clicked = pointerInside_ && isInteractable();
    // Cleared before the click, so handlers already see isPressed() as false.
    pressedBy_.reset();
    applyTint();
    if (clicked) click();
}

bool Button::submit() {
    if (!isInteractable()) return false;
    click();
    return true;
}

void Button::click() {
    const std::string owner = gameObject().path();
    for (const ClickBinding& binding : onClick) binding.invoke(owner);
    // A handler may add or remove handlers: run over a copy, skipping the ones removed meanwhile.
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
        const int id = entry.first;
        const bool stillThere = std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
        if (stillThere) guarded("a button click handler", entry.second);
    }
}

void Button::describe(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("normalColor", &Button::normalColor);
    f("pressedColor", &Button::pressedColor);
    f("disabledColor", &Button::disabledColor);
    f("targetGraphic", &Button::targetGraphic);
    f("onClick", &Button::onClick);
    f("shortcut", &Button::shortcut);
}

}  // namespace engine
