/*
 * Drags the object at the distance from the camera it had when pressed. The press stores that
 * distance and the grab offset, updates reapply them to the current pointer ray, and the release
 * ends the drag; the hover tint works independently.
 */
#include "game/player/DragTransform.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace game {

void DragTransform::describe(engine::Fields<DragTransform>& f) {
    f("mouseOverColor", &DragTransform::mouseOverColor);
    f("originalColor", &DragTransform::originalColor);
}

void DragTransform::setColor(engine::Color color) {
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setMaterialColor(color);
}

std::optional<engine::Vec3> DragTransform::pointerPoint() const {
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return std::nullopt;
    return camera->screenPointToRay(engine().input().pointerPosition()).pointAt(distance);
}

void DragTransform::onPointerEnter(const engine::PointerEvent&) {
    engine::Log::info("DragTransform: pointer over " + gameObject().name());
    setColor(mouseOverColor);
}

void DragTransform::onPointerExit(const engine::PointerEvent&) {
    engine::Log::info("DragTransform: pointer left " + gameObject().name());
    setColor(originalColor);
}

// Without a main camera no drag begins. The distance must be set before pointerPoint(), which uses
// it.
void DragTransform::onPointerDown(const engine::PointerEvent&) {
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    distance = engine::distance(camera->transform().position(), transform().position());
    dragging = true;
    // Grabbed at x 1.5 with the object at x 2, the offset is 0.5; a pointer point at x 4 then puts
    // the object at 4.5, so it does not jump to the pointer.
    if (auto point = pointerPoint()) startDist = transform().position() - *point;
}

void DragTransform::onPointerUp(const engine::PointerEvent&) { dragging = false; }

void DragTransform::update() {
    if (!dragging) return;
    // If the camera is gone mid-drag, the object stays where it is.
    if (auto point = pointerPoint()) transform().setPosition(*point + startDist);
}

}  // namespace game
