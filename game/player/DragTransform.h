#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Lets the pointer drag its object, keeping the point where it was grabbed
// under the pointer, and tints the object while the pointer is over it.
class DragTransform : public engine::Component {
public:
    engine::Color mouseOverColor{0, 0, 1, 1};
    engine::Color originalColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

    static void describe(engine::Fields<DragTransform>& f);

    void update() override;
    void onPointerEnter(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;

private:
    void setColor(engine::Color color);
    // The point `distance` along the camera ray through the pointer; none without a camera.
    std::optional<engine::Vec3> pointerPoint() const;

    bool dragging = false;
    float distance = 0;
    engine::Vec3 startDist;
};

}  // namespace game
