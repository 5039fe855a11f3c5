#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;

// How a canvas scales its units to a screen of another size than its reference.
// Expand: the reference fits inside the screen (the smaller ratio);
// MatchWidthOrHeight: the width and height ratios blended by matchWidthOrHeight.
// clang-format off
#define SCREEN_MATCH_MODE_VALUES(value) \
    value(Expand, 0)                    \
    value(MatchWidthOrHeight, 1)
// clang-format on
ENGINE_ENUM(ScreenMatchMode, int, SCREEN_MATCH_MODE_VALUES)

// The root of a UI tree. Its rect is the screen's safe area (clear of
// notches and system bars) less the safe margin (rounded corners), so
// children anchored to its edges and corners sit where thumbs rest on any
// screen shape; they lay out in canvas units, reference-resolution pixels
// scaled to the screen. A canvas inside another canvas's tree is a root of
// its own. Canvases draw by sortingOrder, then in scene order.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // 0 scales by the width ratio, 1 by the height ratio, blended between (on a
    // log scale).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float safeAreaMargin = 24;

    float scaleFactor() const;
    Rect rect() const;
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

    // Every active, enabled canvas of both scenes, in no particular order.
    static std::vector<Canvas*> enabledIn(Engine& engine);

    void onEnable() override;
    void onDisable() override;

    static void describe(Fields<Canvas>& f);

private:
    RosterPlace listed_;
};

}  // namespace engine
