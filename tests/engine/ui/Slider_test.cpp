/*
 * Moves a slider with touches, pad presses and direct calls, and checks both its value and what
 * its change handler was told. SliderFixture keeps each report in heard together with its settled
 * flag, which separates the changes during a drag from the one that ends it. Input goes in through
 * frame(), so the slider has handled it when the call returns; setValue() and nudge() act at once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A slider whose track runs from x 120 to 520 (the knob's radius inside its
// 100..540 rect), so x = 120 + 400 * value.
struct SliderFixture : UiFixture {
    struct Heard {
        float value;
        bool settled;
    };

    SliderFixture() {
        slider = rect(canvas("Menu"), "Volume", {100, 300, 440, 60})->addComponent<Slider>();
        slider->knobRadius = 20;
        // Set before the handler is added, so the starting value is not among the reports.
        slider->value = 0.5f;
        // The handler holds this, so the fixture has to stay where it was built.
        slider->addChangeHandler([this](float v, bool settled) { heard.push_back({v, settled}); });
        frame();
    }
    static Vec2 at(float x) { return {x, 330}; }

    Slider* slider;
    std::vector<Heard> heard;
};

TEST(UiSlider, AFingerPutsTheKnobWhereItIsAndDragsItUntilLetGo) {
    SliderFixture f;
    f.frame([](Input& in) { in.touchDown(3, SliderFixture::at(220)); });
    // (220 - 120) / 400 = 0.25; the later moves to 420 and 900 give 0.75 and 1.95, the last held
    // at 1.
    EXPECT_FLOAT_EQ(f.slider->value, 0.25f) << "a press anywhere on the track jumps there";
    f.frame([](Input& in) { in.touchMove(3, {420, 600}); });
    EXPECT_FLOAT_EQ(f.slider->value, 0.75f) << "the knob follows the finger off the slider, by its x";
    f.frame([](Input& in) { in.touchMove(3, SliderFixture::at(900)); });
    EXPECT_FLOAT_EQ(f.slider->value, 1.0f) << "past the end it stays at the end";
    f.frame([](Input& in) { in.touchUp(3, SliderFixture::at(900)); });

    ASSERT_EQ(f.heard.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.heard[i].settled) << "change " << i << " came while dragging";
    EXPECT_TRUE(f.heard[3].settled) << "letting go settles the drag";
    EXPECT_FLOAT_EQ(f.heard[3].value, 1.0f);
    EXPECT_EQ(f.slider->knobCenter().x, 520);
}

TEST(UiSlider, APressThatMovesNothingSettlesNothing) {
    SliderFixture f;
    f.frame([](Input& in) { in.touchDown(1, SliderFixture::at(320)); });  // exactly where the knob is
    f.frame([](Input& in) { in.touchUp(1, SliderFixture::at(320)); });
    EXPECT_TRUE(f.heard.empty());
    // Down to 0 and back to 0.5, the value this press began with. Settling depends on the end
    // differing from that beginning, so letting go adds no third report.
    f.frame([](Input& in) { in.touchDown(1, SliderFixture::at(120)); });
    f.frame([](Input& in) { in.touchMove(1, SliderFixture::at(320)); });
    f.frame([](Input& in) { in.touchUp(1, SliderFixture::at(320)); });
    ASSERT_EQ(f.heard.size(), 2u) << "moved away and back: the drag heard both, and there is nothing to settle";
    EXPECT_FALSE(f.heard[1].settled);
}

TEST(UiSlider, StepsLandOnWholeStepsAndSetValueIsKeptInRange) {
    SliderFixture f;
    f.slider->setValue(0.43f);
    // 0.43 goes to the nearest step, 0.4, before one step of 0.1 is added.
    f.slider->nudge(1);
    EXPECT_NEAR(f.slider->value, 0.5f, 1e-6);
    f.slider->setValue(0.43f);
    f.slider->nudge(-1);
    EXPECT_NEAR(f.slider->value, 0.3f, 1e-6) << "0.43 is nearest 0.4, so one step down is 0.3";
    for (int i = 0; i < 20; ++i) f.slider->nudge(-1);
    EXPECT_EQ(f.slider->value, 0.0f);
    // Earlier calls were reported too; cleared so that the counts below cover the setValue() calls
    // alone.
    f.heard.clear();
    f.slider->setValue(7);
    f.slider->setValue(-1);
    f.slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(f.slider->value, 0.0f);
    ASSERT_EQ(f.heard.size(), 2u) << "up to 1 and back to 0; not a NaN";
    f.slider->setValue(0.2f, false);
    EXPECT_FLOAT_EQ(f.slider->value, 0.2f);
    EXPECT_EQ(f.heard.size(), 2u) << "a set-up is not a change to tell";
}

TEST(UiSlider, APadMovesAFocusedSliderSidewaysAndLeavesItUpOrDown) {
    SliderFixture f;
    GameObject* menu = f.t->find("Menu");
    Image* below = f.image(menu, "Below", {100, 450, 200, 80});
    // Gives the D-pad a control to go to below the slider; without it the last press could not
    // show the focus leaving.
    below->gameObject().addComponent<Button>();
    f.frame([](Input& in) { in.pad().pressButton(PadButton::DpadRight); });
    EXPECT_EQ(f.ui.padFocus(), &f.slider->gameObject()) << "the first press only shows the focus";
    f.frame([](Input& in) { in.pad().releaseButton(PadButton::DpadRight); });
    f.frame([](Input& in) { in.pad().pressButton(PadButton::DpadRight); });
    f.frame([](Input& in) { in.pad().releaseButton(PadButton::DpadRight); });
    EXPECT_NEAR(f.slider->value, 0.6f, 1e-6);
    EXPECT_EQ(f.ui.padFocus(), &f.slider->gameObject()) << "right moved the knob, not the focus";
    ASSERT_FALSE(f.heard.empty());
    EXPECT_TRUE(f.heard.back().settled) << "a pad step is a whole change";
    f.frame([](Input& in) { in.pad().pressButton(PadButton::DpadDown); });
    EXPECT_EQ(f.ui.padFocus(), &below->gameObject());
    EXPECT_NEAR(f.slider->value, 0.6f, 1e-6);
}

}  // namespace
