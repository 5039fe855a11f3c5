#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/TouchControl.h"

namespace engine {

// The on-screen stick. A finger (or the mouse) pressing in its area takes
// it; the knob follows that finger up to `radius` from the centre of the
// rect and sets the "Horizontal" and "Vertical" axes (up on the screen is +1
// Vertical). Inside the dead zone both are 0; past it the deflection grows
// to 1 at the rim and stays there beyond. Letting go centres the knob and
// zeroes the axes. Size its rect about 2 * radius square.
class TouchJoystick : public TouchControl {
public:
    float radius = 110;      // canvas units
    float deadZone = 0.1f;   // fraction of the radius
    float knobRadius = 48;   // canvas units
    std::string baseSprite;  // empty: a drawn ring
    std::string knobSprite;  // empty: a drawn disc

    // The current deflection, each axis in [-1, 1], y down as on the screen.
    Vec2 deflection() const { return deflection_; }
    // Where the knob is drawn, from the centre, in screen pixels.
    Vec2 knobOffset() const { return knob_; }

    static void describe(Fields<TouchJoystick>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
    void pressed(Vec2 position) override;
    void dragged(Vec2 position) override;
    void released() override;

private:
    float screenRadius() const;
    void follow(Vec2 position);
    void writeAxes();

    Vec2 knob_;  // offset of the knob from the centre, screen pixels
    Vec2 deflection_;
};

}  // namespace engine
