/*
 * Checks where rectangles end up on screen, from anchors, pivots, canvas scaling and safe areas to
 * items placed by a RowLayout. The tests set fields on the components and read the result back
 * through screenRect or rectOf without running a frame, so the layout has to follow from the
 * current values. The last test sends a tap as well, to show that hit testing uses the same
 * rectangles.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/RowLayout.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Anchors and pivot are fractions of the parent and of the object itself, with (0, 0) at the top
// left. The expected rect is in screen pixels, while position, size and margin are in canvas
// units.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
    float margin = 0;
    Vec2 reference{1280, 720};
    std::optional<Rect> parent = std::nullopt;  // a parent rect between the canvas and the object
    Vec2 screen{1280, 720};
    std::optional<Rect> safeArea = std::nullopt;
    ScreenMatchMode mode = ScreenMatchMode::Expand;
};

TEST(UiLayout, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    // The size is the anchor span times the parent plus sizeDelta, and the pivot decides which
    // point of the rect sits on the anchor. For the inset row the width is 1280 - 40 = 1240, and
    // centred on 640 it starts at 640 - 620 = 20. Across the top the width is 1280 - 100 = 1180,
    // starting at 640 - 590 = 50.
    const AnchorCase cases[] = {
        {"defaults: centred 100 square", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        {"top left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom right corner, inward", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
        {"bottom centre, pivot at its bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {300, 40}, {490, 656, 300, 40}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched, inset by a negative size", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"stretched across the top only", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 60}, {50, 10, 1180, 60}},
        {"stretched over the right half of a parent",
         {0.5f, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {300, 100, 200, 200},
         0,
         {1280, 720},
         Rect{100, 100, 400, 200}},
        {"safe margin: top left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {24, 24, 100, 100}, 24},
        {"safe margin: bottom right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1156, 596, 100, 100}, 24},
        {"half the reference resolution doubles canvas units",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 25},
         {20, 20, 100, 50},
         0,
         {640, 360}},
        {"20:9: a bottom right corner follows the edge, same size",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 100},
         {1476, 596, 100, 100},
         24,
         {1280, 720},
         std::nullopt,
         {1600, 720}},
        {"4:3: the centre stays the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {590, 430, 100, 100},
         0,
         {1280, 720},
         std::nullopt,
         {1280, 960}},
        {"a notch on the left: the safe area, then the margin",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {104, 24, 100, 100},
         24,
         {1280, 720},
         std::nullopt,
         {1600, 720},
         Rect{80, 0, 1520, 720}},
        {"match the width: a wider screen grows the units",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {0, 0, 125, 125},
         0,
         {1280, 720},
         std::nullopt,
         {1600, 720},
         std::nullopt,
         ScreenMatchMode::MatchWidthOrHeight},
    };
    for (const AnchorCase& c : cases) {
        UiFixture f;
        // With Expand the smaller of the two screen to reference ratios is the scale: 1600 by 720
        // gives min(1.25, 1) = 1, so the corner case lands at 1600 - 24 - 100 = 1476. A safe area
        // starting at 80 plus a margin of 24 puts the left edge at 104.
        f.t->screen().setSize(c.screen);
        if (c.safeArea) f.t->screen().setSafeArea(*c.safeArea);
        GameObject* canvas = f.canvas("Canvas");
        auto* cv = canvas->getComponent<Canvas>();
        cv->safeAreaMargin = c.margin;
        cv->referenceResolution = c.reference;
        cv->screenMatchMode = c.mode;
        // At 0 the width alone decides: 1600 / 1280 = 1.25 turns 100 units into 125 pixels. The
        // Expand rows are not affected by it.
        cv->matchWidthOrHeight = 0;
        GameObject* parent = c.parent ? f.rect(canvas, "Parent", *c.parent) : canvas;
        auto* rt = f.t.scene().createObject("Object", parent)->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        EXPECT_EQ(rt->screenRect(), c.expected) << c.what;
    }
}

// rectOf accepts an object without a RectTransform and answers with the rect of its parent.
TEST(UiLayout, ObjectWithoutRectTransformFillsItsParent) {
    UiFixture f;
    GameObject* panel = f.rect(f.canvas("Canvas"), "Panel", {100, 50, 300, 200});
    GameObject* plain = f.t.scene().createObject("Plain", panel);
    EXPECT_EQ(RectTransform::rectOf(*plain), (Rect{100, 50, 300, 200}));
}

// Three 100-wide buttons, 10 apart, in a row across a 500-wide panel at
// (100, 50); a fourth child is not an item and keeps its own place.
struct RowFixture {
    // The body runs after f is constructed, so the scene exists by then. The items get x 0 and y
    // 120 from their own anchors; the row replaces the x, while the y gives 50 + 120 = 170 on
    // screen.
    RowFixture() {
        panel = f.rect(f.canvas("Canvas"), "Panel", {100, 50, 500, 200});
        row = panel->addComponent<RowLayout>();
        row->spacing = 10;
        for (const char* name : {"A", "B", "C"}) row->items.push_back(f.rect(panel, name, {0, 120, 100, 60}));
        other = f.rect(panel, "Other", {5, 5, 40, 40});
    }
    Rect at(const char* name) { return RectTransform::rectOf(*f.t->find(std::string("Canvas/Panel/") + name)); }

    UiFixture f;
    GameObject* panel;
    RowLayout* row;
    GameObject* other;
};

// With B hidden the row is 100 + 10 + 100 = 210 wide, which leaves (500 - 210) / 2 = 145 on each
// side: A starts at 100 + 145 = 245 and C at 245 + 110 = 355.
TEST(UiLayout, ARowCentresItsItemsAcrossAndClosesUpOverAHiddenOne) {
    RowFixture r;
    EXPECT_EQ(r.at("A"), (Rect{190, 170, 100, 60})) << "a row of 320 centred in 500: 90 in";
    EXPECT_EQ(r.at("B"), (Rect{300, 170, 100, 60}));
    EXPECT_EQ(r.at("C"), (Rect{410, 170, 100, 60}));
    EXPECT_EQ(r.at("Other"), (Rect{105, 55, 40, 40})) << "not an item";
    r.f.t->find("Canvas/Panel/B")->setActive(false);
    EXPECT_EQ(r.at("A"), (Rect{245, 170, 100, 60})) << "two left, centred again";
    EXPECT_EQ(r.at("C"), (Rect{355, 170, 100, 60}));
    r.row->setEnabled(false);
    EXPECT_EQ(r.at("C"), (Rect{100, 170, 100, 60})) << "a disabled row leaves its items to their anchors";
}

TEST(UiLayout, TapsFindTheButtonsWhereTheRowPutsThem) {
    RowFixture r;
    int clicks = 0;
    r.f.t->find("Canvas/Panel/C")->addComponent<Image>();
    r.f.t->find("Canvas/Panel/C")->addComponent<Button>()->addClickHandler([&] { ++clicks; });
    r.f.t->find("Canvas/Panel/B")->setActive(false);
    // With B shown, x 400 would fall short of C, which then starts at 410, so the click proves
    // that the tap met the moved rect and not the earlier one.
    r.f.tap(1, {400, 200}, {400, 200});
    EXPECT_EQ(clicks, 1) << "C moved left to 355..455";
}

}  // namespace
