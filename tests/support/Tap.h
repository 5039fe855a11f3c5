#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The middle of an object's rect on the screen: its hit rect where it has a graphic.
inline engine::Vec2 centreOf(const engine::GameObject& object) {
    if (const auto* g = object.getComponent<engine::Graphic>()) return g->hitRect().center();
    return engine::RectTransform::rectOf(object).center();
}

// A finger down on the object in one frame and up in the next, as a player taps.
inline void tap(TestEngine& t, const engine::GameObject& object) {
    const engine::Vec2 at = centreOf(object);
    t.frameWith([at](engine::Input& in) { in.touchDown(1, at); });
    t.frameWith([at](engine::Input& in) { in.touchUp(1, at); });
}

}  // namespace testing_support
