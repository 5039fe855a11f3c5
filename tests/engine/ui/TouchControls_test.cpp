/*
 * Plays fingers, and once a mouse, on an on-screen joystick and a fire button, and reads the
 * result where a game would: from the input axes and keys. Touches are written in a frame's input
 * step, and a control claims the finger that lands on it and turns it into axis or key state
 * within that frame. The finger's id ties later moves and the release to the control, so ids have
 * to match from step to step. The final tests look at layout: touch areas and the safe margin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Centres of the rects built below: 90 + 110 = 200 and 390 + 110 = 500 for the stick, 1040 + 60 =
// 1100 and 500 + 60 = 560 for fire.
constexpr Vec2 stickCentre{200, 500};
constexpr Vec2 fireCentre{1100, 560};

// A typical layer: the stick bottom left, fire bottom right.
struct Controls : UiFixture {
    Controls() {
        GameObject* c = canvas("Controls");
        stick = rect(c, "Stick", {90, 390, 220, 220})->addComponent<TouchJoystick>();
        fire = rect(c, "Fire", {1040, 500, 120, 120})->addComponent<TouchButton>();
        fire->key = Key::Space;
        frame();
    }
    float h() { return t->input().axis("Horizontal"); }
    float v() { return t->input().axis("Vertical"); }
    TouchJoystick* stick;
    TouchButton* fire;
};

struct StickCase {
    const char* what;
    Vec2 offset;  // from the centre, screen pixels (y down)
    float horizontal, vertical;
};

TEST(UiTouchJoystick, DeflectionIsFullAtTheRimPartialInsideAndZeroInTheDeadZone) {
    // Makes an offset of length 110 on the diagonal: about 77.8 pixels along each axis.
    const float diagonal = 110 / std::sqrt(2.0f);
    // Half way is 55 / 110 = 0.5; the dead zone of 0.1 is taken off and the remaining 0.9
    // stretched to the full range, giving about 0.444. Without the stretch the axis would jump
    // from 0 to 0.1 at the dead zone's edge. The offset (5, -5) is about 7.1 pixels long, 0.064 of
    // the radius, and gives 0.
    const float half = (0.5f - 0.1f) / 0.9f;  // rescaled past the dead zone
    const StickCase cases[] = {
        {"rim right", {110, 0}, 1, 0},
        {"rim up is +1 vertical", {0, -110}, 0, 1},
        {"far past the rim down-left", {-300, 300}, -1 / std::sqrt(2.0f), -1 / std::sqrt(2.0f)},
        {"rim diagonal", {diagonal, diagonal}, 1 / std::sqrt(2.0f), -1 / std::sqrt(2.0f)},
        {"half way left", {-55, 0}, -half, 0},
        {"inside the dead zone", {5, -5}, 0, 0},
    };
    for (const StickCase& c : cases) {
        Controls f;
        // The finger has to land on the stick before it moves, since the far offset lies outside
        // the stick's rect.
        f.frame([&](Input& in) { in.touchDown(4, stickCentre); });
        f.frame([&](Input& in) { in.touchMove(4, stickCentre + c.offset); });
        EXPECT_NEAR(f.h(), c.horizontal, 1e-4) << c.what;
        EXPECT_NEAR(f.v(), c.vertical, 1e-4) << c.what;
        EXPECT_LE(f.stick->knobOffset().length(), 110 + 1e-3) << c.what << ": the knob stays within the radius";
        f.frame([&](Input& in) { in.touchUp(4, stickCentre + c.offset); });
        EXPECT_EQ(f.h(), 0) << c.what << " released";
        EXPECT_EQ(f.v(), 0) << c.what << " released";
        EXPECT_EQ(f.stick->knobOffset(), (Vec2{0, 0})) << c.what << ": the knob goes back to the centre";
    }
}

TEST(UiTouchJoystick, MouseTakesItTooButAFingerThatLandedElsewhereDoesNot) {
    Controls f;
    f.frame([&](Input& in) {
        in.movePointer(stickCentre + Vec2{110, 0});
        in.pressPointer(0);
    });
    EXPECT_FLOAT_EQ(f.h(), 1);
    f.frame([&](Input& in) { in.releasePointer(0); });
    EXPECT_EQ(f.h(), 0);

    // Claiming happens on landing: a finger that starts outside and slides onto the stick moves
    // nothing.
    f.frame([&](Input& in) { in.touchDown(7, {640, 200}); });
    f.frame([&](Input& in) { in.touchMove(7, stickCentre + Vec2{110, 0}); });
    EXPECT_EQ(f.h(), 0);
}

// Reads the axis in the physics step, as the player's movement does.
class AxisProbe : public Component {
public:
    float seen = 0;
    void fixedUpdate() override { seen = engine().input().axis("Horizontal"); }
};

TEST(UiTouchJoystick, PhysicsStepOfTheSameFrameSeesTheAxis) {
    Registry::global().add<AxisProbe>("AxisProbe");
    Controls f;
    auto* probe = f.t.scene().createObject("Probe")->addComponent<AxisProbe>();
    // The probe sees 1 only if the touch reaches the axis before a fixed update within this one
    // frame; the other order would leave it at 0.
    f.t->frame(0.02, [&](Input& in) { in.touchDown(1, stickCentre + Vec2{110, 0}); });
    EXPECT_FLOAT_EQ(probe->seen, 1);
}

TEST(UiTouchControls, ThumbOnTheStickAndFingerOnFireHoldTogetherAndLiftApart) {
    Controls f;
    Input& in = f.t->input();
    // Both fingers land in the same frame.
    f.frame([&](Input& i) {
        i.touchDown(1, stickCentre + Vec2{110, 0});
        i.touchDown(2, fireCentre);
    });
    EXPECT_FLOAT_EQ(f.h(), 1);
    EXPECT_TRUE(in.keyDown(Key::Space));
    f.frame([&](Input& i) { i.touchMove(1, stickCentre + Vec2{0, -110}); });
    EXPECT_FLOAT_EQ(f.v(), 1);
    EXPECT_TRUE(in.key(Key::Space)) << "moving the thumb keeps fire held";
    f.frame([&](Input& i) { i.touchUp(2, fireCentre); });
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FLOAT_EQ(f.v(), 1) << "lifting fire keeps the stick";
    // One finger lands as the other lifts in the same frame; each must change its own control
    // alone.
    f.frame([&](Input& i) {
        i.touchDown(2, fireCentre);
        i.touchUp(1, stickCentre);
    });
    EXPECT_EQ(f.v(), 0);
    EXPECT_TRUE(in.key(Key::Space)) << "lifting the thumb keeps fire";
    // A second finger on the held stick takes nothing from the first.
    f.frame([&](Input& i) { i.touchDown(3, stickCentre + Vec2{-110, 0}); });
    // If finger 5 were taken, it would pull the axis to 1 and its release would drop it to 0;
    // finger 3 holds it at -1.
    f.frame([&](Input& i) { i.touchDown(5, stickCentre + Vec2{110, 0}); });
    f.frame([&](Input& i) { i.touchUp(5, stickCentre + Vec2{110, 0}); });
    EXPECT_FLOAT_EQ(f.h(), -1);
}

TEST(UiTouchButton, KeyIsDownOnExactlyOneFrameAndUpOnTheRelease) {
    Controls f;
    Input& in = f.t->input();
    // One entry per frame, five in all: press, hold, slide off, release, rest.
    std::vector<bool> down, held, up;
    auto note = [&] {
        down.push_back(in.keyDown(Key::Space));
        held.push_back(in.key(Key::Space));
        up.push_back(in.keyUp(Key::Space));
    };
    f.frame([&](Input& i) { i.touchDown(9, fireCentre); });
    note();
    f.frame();
    note();
    f.frame([&](Input& i) { i.touchMove(9, {640, 100}); });  // slides off: still held
    note();
    f.frame([&](Input& i) { i.touchUp(9, {640, 100}); });
    note();
    f.frame();
    note();
    EXPECT_EQ(down, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, false, false, true, false}));

    // A tap inside one frame is not lost.
    f.frame([&](Input& i) {
        i.touchDown(9, fireCentre);
        i.touchUp(9, fireCentre);
    });
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.keyUp(Key::Space));
}

struct AreaCase {
    const char* what;
    Rect rect;
    float padding;
    Vec2 point;
    bool hits;
};

TEST(UiTouchControls, TouchAreaIsPaddedAndNeverSmallerThanTheMinimum) {
    // The padded left edge is 600 - 16 = 584, so 590 hits and 583 misses. The 40 pixel button has
    // its centre at x = 520 and reaches 96 / 2 = 48 to each side, so its edge is 472: 473 hits,
    // 471 misses.
    const AreaCase cases[] = {
        {"padding extends a big button", {600, 300, 120, 120}, 16, {590, 360}, true},
        {"but only so far", {600, 300, 120, 120}, 16, {583, 360}, false},
        {"a small button grows to 96 around its centre", {500, 500, 40, 40}, 0, {473, 520}, true},
        {"not further", {500, 500, 40, 40}, 0, {471, 520}, false},
    };
    for (const AreaCase& c : cases) {
        UiFixture f;
        auto* button = f.rect(f.canvas("C"), "B", c.rect)->addComponent<TouchButton>();
        button->touchPadding = c.padding;
        EXPECT_EQ(f.ui.isOverUi(c.point), c.hits) << c.what;
    }
}

TEST(UiTouchControls, ControlsStayInsideTheSafeMargin) {
    UiFixture f;
    GameObject* c = f.canvas("C");
    c->getComponent<Canvas>()->safeAreaMargin = 24;
    // Built by hand because rect() pins to the top left, and here anchor and pivot sit in the
    // bottom right corner.
    auto* rt = f.t.scene().createObject("Fire", c)->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->anchoredPosition = {60, 40};  // pushed past the bottom right corner
    rt->sizeDelta = {120, 120};
    auto* fire = rt->gameObject().addComponent<TouchButton>();
    // The place asked for would end at 1280 + 60 and 720 + 40; the button is pulled back, its size
    // kept, to end 24 pixels inside both edges, which puts its top left at (1136, 576).
    EXPECT_EQ(fire->drawRect(), (Rect{1280 - 24 - 120, 720 - 24 - 120, 120, 120}));
}

}  // namespace
