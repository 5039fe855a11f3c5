#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/input/Key.h"
#include "engine/ui/TouchControl.h"

namespace engine {

// An on-screen key: while a finger (or the mouse) holds it, `key` is held,
// exactly as if pressed on a keyboard, so game code reads keyDown on the
// first frame and keyUp on the release. Drawn as a round button with an
// icon sprite or, without one, a letter. A focusable one also takes a pad's
// focus in menus, where the pad's A presses its key for one frame.
class TouchButton : public TouchControl {
public:
    Key key = Key::Space;
    std::string label;  // empty: the key's name
    std::string icon;   // a sprite drawn instead of the label
    bool focusable = false;

    static void describe(Fields<TouchButton>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
    void pressed(Vec2 position) override;
    void released() override;
};

}  // namespace engine
