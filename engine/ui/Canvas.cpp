/*
 * Scales and places a canvas on the screen and walks its tree in drawing order for painting, ray
 * casts and focus. One recursive visit carries the combined canvas group state downward, and
 * visitGraphics is a filter on top of it. Enabled canvases put themselves on a roster of the
 * engine, which enabledIn reads instead of searching the scenes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
const std::size_t rosterKind = ComponentRoster::newKind();

void visit(GameObject& object, CanvasGroup::State state, bool root, const std::function<void(GameObject&, const CanvasGroup::State&)>& fn) {
    // An inactive object hides its whole subtree, so nothing below it is visited.
    if (!object.activeInHierarchy()) return;
    // The starting canvas is let through by `root`; any other canvas ends the descent here, even a
    // disabled one.
    if (!root && object.getComponent<Canvas>()) return;
    for (CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        // `state` is passed by value, so a group affects this object and its descendants but not
        // its siblings.
        if (group->enabled()) state = group->applyTo(state);
    }
    fn(object, state);
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(*object.child(i), state, false, fn);
}
}  // namespace

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const Vec2 screen = Screen::of(gameObject()).size();
    // Logarithms make the blend a geometric one. For 1920x1440 against 1280x720 the ratios are 1.5
    // and 2: Expand gives 1.5, and a match of 0.5 gives about 1.73, the square root of their
    // product.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rect() const {
    const Rect safe = Screen::of(gameObject()).safeArea();
    // At most half the shorter side, so a tiny screen gives an empty rect and not a negative size.
    const float m = std::clamp(safeAreaMargin, 0.0f, std::min(safe.w, safe.h) / 2);
    return {safe.x + m, safe.y + m, safe.w - 2 * m, safe.h - 2 * m};
}

Canvas* Canvas::of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

float Canvas::scaleOf(const GameObject& object) {
    const Canvas* c = of(object);
    return c ? c->scaleFactor() : 1.0f;
}

void Canvas::visitObjects(const std::function<void(GameObject&, const CanvasGroup::State&)>& fn) const {
    const GameObject* above = gameObject().parent();
    // Starts from the parent's state because visit applies this object's own groups itself.
    // Starting from its own state would count them twice, turning an alpha of 0.5 into 0.25.
    visit(gameObject(), above ? CanvasGroup::stateOf(*above) : CanvasGroup::State{}, true, fn);
}

void Canvas::visitGraphics(const std::function<void(Graphic&, const CanvasGroup::State&)>& fn) const {
    visitObjects([&](GameObject& object, const CanvasGroup::State& state) {
        for (Graphic* graphic : object.getComponents<Graphic>()) {
            if (graphic->isActiveAndEnabled()) fn(*graphic, state);
        }
    });
}

std::vector<Canvas*> Canvas::enabledIn(Engine& engine) {
    const ComponentRoster& roster = engine.roster(rosterKind);
    std::vector<Canvas*> found;
    found.reserve(roster.size());
    for (std::size_t i = 0; i < roster.size(); ++i) found.push_back(&static_cast<Canvas&>(roster.at(i)));
    return found;
}

void Canvas::onEnable() { listed_.join(engine().roster(rosterKind), *this); }

void Canvas::onDisable() { listed_.leave(); }

void Canvas::describe(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("screenMatchMode", &Canvas::screenMatchMode);
    f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f("sortingOrder", &Canvas::sortingOrder);
    f("safeAreaMargin", &Canvas::safeAreaMargin);
}

}  // namespace engine
