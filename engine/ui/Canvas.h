#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;

// The root of a UI tree. Its rect is the whole game screen less the safe
// margin (notches, rounded corners); its children lay out in canvas units,
// reference-resolution pixels scaled to the screen. A canvas inside another
// canvas's tree is a root of its own. Canvases draw by sortingOrder, then in
// scene order.
class Canvas : public Component {
public:
    // The game screen: the window backend letterboxes to it.
    static constexpr Vec2 screenSize{1280, 720};

    Vec2 referenceResolution{1280, 720};
    // 0 scales by the width ratio, 1 by the height ratio, blended between (on a log scale).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float safeAreaMargin = 24;

    float scaleFactor() const;
    Rect rect() const;

    static Rect screenRect() { return {0, 0, screenSize.x, screenSize.y}; }
    // The canvas whose tree holds the object (itself included), or null.
    static Canvas* of(const GameObject& object);
    // Screen pixels per canvas unit for the object (1 outside any canvas).
    static float scaleOf(const GameObject& object);

    // Every active object of the tree in drawing order (depth first, later
    // siblings later, nested canvases left out), with the canvas groups it is under.
    void visitObjects(const std::function<void(GameObject&, const CanvasGroup::State&)>& fn) const;
    // Every enabled graphic of the tree in drawing order (depth first, later
    // siblings later), with the canvas groups it is under.
    void visitGraphics(const std::function<void(Graphic&, const CanvasGroup::State&)>& fn) const;

    static void describe(Fields<Canvas>& f);
};

}  // namespace engine
