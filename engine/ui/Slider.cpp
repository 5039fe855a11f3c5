/*
 * Keeps a value in [0, 1] that pointer, pad and code can change, and tells handlers about it.
 * Pointer presses and drags go through follow and report unsettled changes; nudge goes through
 * setValue and reports settled ones. Both meet in change, which stays silent when the clamped
 * value is the same. Letting go adds the settled call if the value differs from the one at the
 * press.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guarded.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A setting's control is read, not seen through like the play controls.
Slider::Slider() { color = Color{}; }

void Slider::setValue(float v, bool notify) {
    if (notify) {
        change(v, true);
    } else if (std::isfinite(v)) {
        value = std::clamp(v, 0.0f, 1.0f);
    }
}

void Slider::change(float v, bool settled) {
    // A value that is not finite falls back to the current one, so it changes nothing and tells
    // nobody.
    const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : value;
    if (clamped == value) return;
    value = clamped;
    tell(settled);
}

void Slider::tell(bool settled) {
    // A handler may add or remove handlers: run over a copy.
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) guarded("a slider change handler", [&] { entry.second(value, settled); });
}

void Slider::nudge(int direction) {
    // Steps land on whole multiples, so ten steps from anywhere reach an end.
    const float s = std::max(step, 0.001f);
    const float steps = value / s;
    // Rounds to the nearest multiple first, then moves one: at step 0.1, 0.34 counts as 3 and goes
    // to 0.4 or 0.2. setValue clamps what passes an end.
    const float next = direction > 0 ? std::floor(steps + 0.5f) + 1 : std::ceil(steps - 0.5f) - 1;
    setValue(next * s);
}

int Slider::addChangeHandler(std::function<void(float value, bool settled)> handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void Slider::removeChangeHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

float Slider::trackStart(const Rect& rect) const { return rect.x + knobRadius * Canvas::scaleOf(gameObject()); }

// At least one pixel, since follow divides by it even when the rect is narrower than the knob.
float Slider::trackLength(const Rect& rect) const { return std::max(rect.w - 2 * knobRadius * Canvas::scaleOf(gameObject()), 1.0f); }

Vec2 Slider::knobCenter() const {
    const Rect rect = drawRect();
    return {trackStart(rect) + value * trackLength(rect), rect.y + rect.h / 2};
}

void Slider::pressed(Vec2 position) {
    // Taken before follow moves the knob, so that a plain press without a drag also ends in a
    // settled call.
    valueAtPress_ = value;
    follow(position);
}

void Slider::released() {
    if (value != valueAtPress_) tell(true);
}

void Slider::dragged(Vec2 position) { follow(position); }

void Slider::follow(Vec2 position) {
    const Rect rect = drawRect();
    change((position.x - trackStart(rect)) / trackLength(rect), false);
}

void Slider::draw(Painter& painter, const Rect& rect, float alpha) const {
    const float scale = Canvas::scaleOf(gameObject());
    const float thickness = trackThickness * scale;
    const float y = rect.y + (rect.h - thickness) / 2;
    const float start = trackStart(rect);
    const float length = trackLength(rect);
    painter.fillRect({start, y, length, thickness}, shade(trackColor, alpha));
    painter.fillRect({start, y, value * length, thickness}, shade(fillColor, alpha));
    const Vec2 knob = knobCenter();
    const float r = knobRadius * scale;
    painter.fillRing(knob, r, 0, shade(trackColor, alpha));
    // The smaller disc on top leaves a rim of 3 canvas units in the track's colour.
    painter.fillRing(knob, r - 3 * scale, 0, shade(knobColor, alpha));
}

void Slider::describe(Fields<Slider>& f) {
    describeControl(f);
    f("value", &Slider::value);
    f("step", &Slider::step);
    f("knobRadius", &Slider::knobRadius);
    f("trackThickness", &Slider::trackThickness);
    f("trackColor", &Slider::trackColor);
    f("fillColor", &Slider::fillColor);
    f("knobColor", &Slider::knobColor);
}

}  // namespace engine
