#pragma once
#include <optional>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the on-screen controls. A control is held by one pointer at a time
// (a touch id or a mouse button) from the down on it to that pointer's up,
// wherever the pointer goes meanwhile; other fingers on other controls are
// tracked by those controls. Its touch area reaches `touchPadding` beyond the
// picture and is never smaller than minTouchSize square; the picture stays
// inside the canvas's safe margin.
class TouchControl : public Graphic {
public:
    static constexpr float minTouchSize = 96;  // screen pixels, about 48 dp on a phone

    float touchPadding = 16;

    Rect drawRect() const override;
    Rect hitRect() const override;

    bool isHeld() const { return holder_.has_value(); }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    // The holding pointer moved (the UI system sends it).
    void onPointerDrag(const PointerEvent& event);
    void onDisable() override;

protected:
    TouchControl();

    virtual void pressed(Vec2 position) = 0;
    virtual void dragged(Vec2 /*position*/) {}
    virtual void released() = 0;

    template <class T>
    static void describeControl(Fields<T>& f) {
        describeGraphic(f);
        f("touchPadding", &TouchControl::touchPadding);
    }

private:
    void release();

    std::optional<int> holder_;
};

}  // namespace engine
