#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;

// Something a canvas draws and the ray cast can hit. The drawn colour is the
// graphic's colour times the tint its button gives it, with the canvas
// groups' alpha on top.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Where it draws, in screen pixels.
    virtual Rect drawRect() const;
    // Where the ray cast finds it.
    virtual Rect hitRect() const { return drawRect(); }

    void paint(Painter& painter, float groupAlpha) const;

    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

protected:
    virtual void draw(Painter& painter, const Rect& rect, float alpha) const = 0;
    // The colour as drawn: `c` times the graphic's colour and tint, its alpha times `alpha`.
    Color shade(Color c, float alpha) const;
    Color shade(float alpha) const { return shade(Color{}, alpha); }

    template <class T>
    static void describeGraphic(Fields<T>& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_;
};

}  // namespace engine
