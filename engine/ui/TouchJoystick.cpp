#include "engine/ui/TouchJoystick.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Alpha factors over the control's colour: a faint base inside a clear rim, and a knob that stands out.
constexpr float baseFill = 0.35f;
constexpr float rimWidth = 6;
constexpr float idleKnob = 1.5f;
constexpr float heldKnob = 2.0f;
}  // namespace

float TouchJoystick::screenRadius() const { return radius * Canvas::scaleOf(gameObject()); }

void TouchJoystick::pressed(Vec2 position) { follow(position); }

void TouchJoystick::dragged(Vec2 position) { follow(position); }

void TouchJoystick::released() {
    knob_ = {};
    deflection_ = {};
    writeAxes();
}

void TouchJoystick::follow(Vec2 position) {
    const float r = screenRadius();
    if (r <= 0) return;
    const Vec2 offset = position - drawRect().center();
    const float length = offset.length();
    knob_ = length > r ? offset * (r / length) : offset;
    const float reach = std::min(length / r, 1.0f);
    const float dead = std::clamp(deadZone, 0.0f, 0.99f);
    if (reach <= dead) {
        deflection_ = {};
    } else {
        // Rescaled past the dead zone, so the stick starts from 0 instead of jumping to it.
        const float magnitude = (reach - dead) / (1 - dead);
        deflection_ = offset * (magnitude / length);
    }
    writeAxes();
}

void TouchJoystick::writeAxes() {
    Input& input = engine().input();
    input.setAxis("Horizontal", deflection_.x);
    input.setAxis("Vertical", -deflection_.y);
}

void TouchJoystick::draw(Painter& painter, const Rect& rect, float alpha) const {
    const Vec2 center = rect.center();
    const float r = screenRadius();
    const float kr = knobRadius * Canvas::scaleOf(gameObject());
    const Vec2 knob = center + knob_;
    if (baseSprite.empty()) {
        painter.fillRing(center, r, 0, shade({1, 1, 1, baseFill}, alpha));
        painter.fillRing(center, r, r - rimWidth, shade(alpha));
    } else {
        painter.drawSprite(baseSprite, {center.x - r, center.y - r, 2 * r, 2 * r}, 0, shade(alpha));
    }
    // The knob is brighter while held, so the player sees the stick took the thumb.
    const Color knobColor = shade({1, 1, 1, isHeld() ? heldKnob : idleKnob}, alpha);
    if (knobSprite.empty()) {
        painter.fillRing(knob, kr, 0, knobColor);
    } else {
        painter.drawSprite(knobSprite, {knob.x - kr, knob.y - kr, 2 * kr, 2 * kr}, 0, knobColor);
    }
}

void TouchJoystick::describe(Fields<TouchJoystick>& f) {
    describeControl(f);
    f("radius", &TouchJoystick::radius);
    f("deadZone", &TouchJoystick::deadZone);
    f("knobRadius", &TouchJoystick::knobRadius);
    f("baseSprite", &TouchJoystick::baseSprite);
    f("knobSprite", &TouchJoystick::knobSprite);
}

}  // namespace engine
