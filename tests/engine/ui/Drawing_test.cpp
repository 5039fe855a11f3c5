/*
 * Paints small UI scenes into a RecordingPainter and compares the recorded calls with the expected
 * order, rectangles, colours and font sizes. Each test builds its objects through a UiFixture,
 * then calls paintOverlay, which walks the canvases and issues the calls in drawing order. Nothing
 * is rendered, so the position of a call in the record is what tells which graphic lies on top.
 */
#include <gtest/gtest.h>

#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/RecordingPainter.h"

using namespace engine;
using testing_support::RecordingPainter;
using ui_test::UiFixture;

namespace {

// Uses a new painter per call, so a list never contains sprites from an earlier paint. No frame
// runs in between: changes to the hierarchy must show at the next paint.
std::vector<std::string> drawn(UiFixture& f) {
    RecordingPainter p;
    f.ui.paintOverlay(p);
    return p.sprites();
}

TEST(UiDrawing, HierarchyOrderIsDrawingOrderAndSiblingMovesChangeIt) {
    UiFixture f;
    GameObject* canvas = f.canvas("Canvas");
    GameObject* a = &f.image(canvas, "A", {0, 0, 10, 10})->gameObject();
    f.image(a, "A1", {0, 0, 10, 10});
    GameObject* b = &f.image(canvas, "B", {0, 0, 10, 10})->gameObject();
    GameObject* c = &f.image(canvas, "C", {0, 0, 10, 10})->gameObject();
    EXPECT_EQ(drawn(f), (std::vector<std::string>{"A", "A1", "B", "C"}));
    // A takes its child along, so A1 still follows directly after it.
    a->setAsLastSibling();
    EXPECT_EQ(drawn(f), (std::vector<std::string>{"B", "C", "A", "A1"}));
    c->setSiblingIndex(0);
    EXPECT_EQ(drawn(f), (std::vector<std::string>{"C", "B", "A", "A1"}));
    b->setActive(false);
    c->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(drawn(f), (std::vector<std::string>{"A", "A1"})) << "inactive objects and disabled graphics are not drawn";
}

// The creation order differs from the expected one on purpose. First and Second tie at 0 and keep
// their scene order, while Nested at 20 comes after Top at 10 although its parent canvas is at -1
// and drawn first.
TEST(UiDrawing, CanvasesDrawBySortingOrderThenSceneOrder) {
    UiFixture f;
    f.image(f.canvas("Top", 10), "Top", {0, 0, 10, 10});
    f.image(f.canvas("First", 0), "First", {0, 0, 10, 10});
    f.image(f.canvas("Second", 0), "Second", {0, 0, 10, 10});
    GameObject* back = f.canvas("Back", -1);
    // A canvas inside another is drawn as a canvas of its own, by its own order.
    GameObject* nested = f.t.scene().createObject("Nested", back);
    nested->addComponent<Canvas>()->sortingOrder = 20;
    f.image(nested, "Nested", {0, 0, 10, 10});
    f.image(back, "Back", {0, 0, 10, 10});
    EXPECT_EQ(drawn(f), (std::vector<std::string>{"Back", "First", "Second", "Top", "Nested"}));
}

// The alphas multiply to 0.8 * 0.5 * 0.5 * 0.5 = 0.1. Red is 1 * 0.5 from the disabled tint alone,
// which shows that group alpha leaves the colour channels as they are.
TEST(UiDrawing, NestedGroupAlphaMultipliesWithTheGraphicsColourAndTheButtonsTint) {
    UiFixture f;
    GameObject* outer = f.rect(f.canvas("Canvas"), "Outer", {0, 0, 100, 100});
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = f.rect(outer, "Inner", {0, 0, 100, 100});
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = f.image(inner, "Img", {0, 0, 100, 100});
    img->color = {1, 1, 1, 0.8f};
    auto* button = img->gameObject().addComponent<Button>();
    button->interactable = false;
    button->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    f.frame();
    RecordingPainter p;
    f.ui.paintOverlay(p);
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_FLOAT_EQ(p.calls[0].color.a, 0.8f * 0.5f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(p.calls[0].color.r, 0.5f);
}

struct BarCase {
    float value, maxValue;
    BarDirection direction;
    std::optional<Rect> fill;  // none: only the background is drawn
};

// The bar covers x 100..300 and y 50..70, with y growing downwards. A quarter filled from the
// bottom is 20 / 4 = 5 high and starts at 70 - 5 = 65. 15 of 10 clamps to the full width; a
// negative value or a maximum of 0 draws no fill at all.
TEST(UiDrawing, BarFillsTheClampedFractionFromItsStartEdge) {
    const BarCase cases[] = {
        {5, 10, BarDirection::LeftToRight, Rect{100, 50, 100, 20}},
        {5, 10, BarDirection::RightToLeft, Rect{200, 50, 100, 20}},
        {1, 4, BarDirection::BottomToTop, Rect{100, 65, 200, 5}},
        {1, 4, BarDirection::TopToBottom, Rect{100, 50, 200, 5}},
        {15, 10, BarDirection::LeftToRight, Rect{100, 50, 200, 20}},
        {-3, 10, BarDirection::LeftToRight, std::nullopt},
        {5, 0, BarDirection::LeftToRight, std::nullopt},
    };
    for (const BarCase& c : cases) {
        UiFixture f;
        auto* bar = f.rect(f.canvas("Canvas"), "Bar", {100, 50, 200, 20})->addComponent<Bar>();
        bar->value = c.value;
        bar->maxValue = c.maxValue;
        bar->direction = c.direction;
        RecordingPainter p;
        f.ui.paintOverlay(p);
        const std::string what = std::to_string(c.value) + "/" + std::to_string(c.maxValue) + " " + enumName(c.direction);
        // Fatal on a mismatch, because the lines below index into the calls.
        ASSERT_EQ(p.calls.size(), c.fill ? 2u : 1u) << what;
        EXPECT_EQ(p.calls[0].rect, (Rect{100, 50, 200, 20})) << what << ": the background spans the bar";
        if (c.fill) {
            EXPECT_EQ(p.calls[1].rect, *c.fill) << what;
            EXPECT_EQ(p.calls[1].color, bar->fillColor) << what;
        }
    }
}

struct FitCase {
    std::size_t characters;  // the test painter measures half the size per character
    bool shrink;
    float expectedScale;  // of the drawn size to the set one
};

TEST(UiDrawing, ALineTooWideForItsRectShrinksToFitDownToHalfItsSize) {
    const FitCase cases[] = {
        {10, true, 1},            // 100 of 200 wide: as set
        {30, true, 200.f / 300},  // 300 wide: scaled to the rect
        {80, true, 0.5f},         // far too wide: no smaller than half
        {30, false, 1},           // without the setting it runs out of the rect
    };
    for (const FitCase& c : cases) {
        UiFixture f;
        auto* text = f.rect(f.canvas("Canvas"), "Line", {0, 0, 200, 40})->addComponent<Text>();
        text->text = std::string(c.characters, 'x');
        text->shrinkToFit = c.shrink;
        // Divided by the canvas scale so that the size reaching the painter is 20 and a character
        // measures 10. 30 characters are then 300 wide and shrink to 20 * 200 / 300, about 13.3;
        // 80 are 800 wide and would need a quarter, but stop at half, which is 10.
        text->fontSize = 20 / Canvas::scaleOf(text->gameObject());
        RecordingPainter p;
        f.ui.paintOverlay(p);
        ASSERT_EQ(p.calls.size(), 1u);
        EXPECT_NEAR(p.calls[0].fontSize, 20 * c.expectedScale, 1e-3f) << c.characters << " characters";
    }
}

}  // namespace
