#pragma once
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

// An engine with the UI system over an empty scene, and helpers that build
// UI trees in code. Canvases have no safe margin unless asked, so rects are
// plain screen pixels.
class UiFixture {
public:
    UiFixture() : ui(t->addSystem<engine::UiSystem>(*t)) { engine::registerUiComponents(); }

    engine::GameObject* canvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        engine::GameObject* o = t.scene().createObject(name);
        auto* c = o->addComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        c->safeAreaMargin = 0;
        if (raycaster) o->addComponent<engine::GraphicRaycaster>();
        return o;
    }

    // An object at `r` (relative to its parent's top left) with a RectTransform.
    engine::GameObject* rect(engine::GameObject* parent, const std::string& name, engine::Rect r) {
        engine::GameObject* o = t.scene().createObject(name, parent);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        return o;
    }

    // The same with an Image named after the object (as its sprite, so drawing is easy to follow).
    engine::Image* image(engine::GameObject* parent, const std::string& name, engine::Rect r) {
        auto* img = rect(parent, name, r)->addComponent<engine::Image>();
        img->sprite = name;
        return img;
    }

    // One frame whose input is written by `poll`.
    template <class Fn>
    void frame(Fn&& poll) {
        t->frame(1.0 / 60.0, poll);
    }
    void frame() { t->frame(1.0 / 60.0); }

    void mouseClick(engine::Vec2 down, engine::Vec2 up) {
        frame([&](engine::Input& in) {
            in.movePointer(down);
            in.pressPointer(0);
        });
        frame([&](engine::Input& in) {
            in.movePointer(up);
            in.releasePointer(0);
        });
    }
    void tap(int id, engine::Vec2 down, engine::Vec2 up) {
        frame([&](engine::Input& in) { in.touchDown(id, down); });
        frame([&](engine::Input& in) { in.touchUp(id, up); });
    }

    testing_support::TestEngine t;
    engine::UiSystem& ui;
};

}  // namespace ui_test
