#include "engine/ui/TouchButton.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float labelFontSize = 28;
// Alpha factors over the control's colour: the face lights up while held,
// and the letter or icon reads at full strength.
constexpr float heldFace = 1.75f;
constexpr float markAlpha = 2.5f;
}  // namespace

// A finger sliding off keeps the key held: thumbs wander while holding fire.
void TouchButton::pressed(Vec2) { engine().input().pressKey(key); }

void TouchButton::released() { engine().input().releaseKey(key); }

void TouchButton::draw(Painter& painter, const Rect& rect, float alpha) const {
    const float r = std::min(rect.w, rect.h) / 2;
    const Vec2 center = rect.center();
    painter.fillRing(center, r, 0, shade({1, 1, 1, isHeld() ? heldFace : 1.0f}, alpha));
    const Rect inner{center.x - r * 0.6f, center.y - r * 0.6f, r * 1.2f, r * 1.2f};
    if (!icon.empty()) {
        painter.drawSprite(icon, inner, 0, shade({1, 1, 1, markAlpha}, alpha));
        return;
    }
    const std::string text = label.empty() ? std::string(keyName(key)) : label;
    painter.drawText(text, inner, labelFontSize * Canvas::scaleOf(gameObject()), shade({1, 1, 1, markAlpha}, alpha), TextAlign::Center);
}

void TouchButton::describe(Fields<TouchButton>& f) {
    describeControl(f);
    f("key", &TouchButton::key);
    f("label", &TouchButton::label);
    f("icon", &TouchButton::icon);
    f("focusable", &TouchButton::focusable);
}

}  // namespace engine
