#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/TouchControl.h"

namespace engine {

// A horizontal slider for a setting in [0, 1] (a volume). A finger or the
// mouse pressing anywhere on it puts the knob there, and the knob follows
// while held; with a pad's focus, left and right move it by `step`. Drawn as
// a track, the part up to the knob filled, and a round knob, all tinted by
// the graphic's colour. Handlers hear each change of the value, whatever made
// it, except a set-up through setValue(v, false); `settled` is false while a
// pointer still drags the knob, and a drag that moved it ends with one more
// call that is settled, when the pointer lets go (the moment to store it).
class Slider : public TouchControl {
public:
    float value = 1;
    float step = 0.1f;
    float knobRadius = 22;      // canvas units
    float trackThickness = 14;  // canvas units
    Color trackColor{0.12f, 0.16f, 0.19f, 1};
    Color fillColor{0.42f, 0.74f, 0.86f, 1};
    Color knobColor{0.93f, 0.96f, 0.97f, 1};

    Slider();

    // Kept within [0, 1]; tells the handlers (settled) when it changed and `notify` holds.
    void setValue(float v, bool notify = true);
    // One pad step: -1 left, +1 right.
    void nudge(int direction);

    int addChangeHandler(std::function<void(float value, bool settled)> handler);
    void removeChangeHandler(int id);

    // Where the knob's centre is drawn, screen pixels.
    Vec2 knobCenter() const;

    static void describe(Fields<Slider>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
    void pressed(Vec2 position) override;
    void dragged(Vec2 position) override;
    void released() override;

private:
    // The track's ends lie a knob's radius inside the rect, so the knob never leaves it.
    float trackStart(const Rect& rect) const;
    float trackLength(const Rect& rect) const;
    void follow(Vec2 position);
    void change(float v, bool settled);
    void tell(bool settled);

    std::vector<std::pair<int, std::function<void(float value, bool settled)>>> handlers_;
    int nextHandlerId_ = 1;
    float valueAtPress_ = 0;
};

}  // namespace engine
