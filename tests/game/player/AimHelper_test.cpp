/*
 * Turns the soldier by touch, mouse and pad stick and compares his rotation with the direction
 * aimed at. The tests either run the scene as loaded or call useAimHelperOnly(), which switches
 * CheckClicks off and AimHelper on so that one component answers the input. Input is fed through
 * frameWith, and the result is read after it. The derived fixtures repeat the set-up on other
 * platforms, where different input is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/player/AimHelper.h"
#include "game/player/CheckClicks.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/TurnDifference.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::turnDifference;

namespace {

// Screen points, with y growing downward. This one is level with the soldier, so facing it means a
// rotation of -90.
constexpr Vec2 onAimArea{900, 360};   // right of the soldier, on the aiming canvas
constexpr Vec2 offAimArea{300, 100};  // up and left, on nothing
constexpr Vec2 lowerLeft{300, 600};
constexpr Vec2 onStick{150, 570};

class AimTest : public ::testing::Test {
protected:
    // The platform has to come through the constructor: the engine is a member, so it is already
    // built when SetUp runs.
    explicit AimTest(PlatformKind platform = PlatformKind::Android) : t(platform) {}
    void SetUp() override {
        t->loadSceneNow("AimFixture");
        t.frames(1);
        player = t->find("Player");
    }
    float rotation() const { return player->transform().rotation(); }
    // The rotation that faces the world point under a screen point.
    float facing(Vec2 screen) {
        // Rotation 0 faces up. A point straight above gives atan2 of -90 degrees, plus 90, so 0; a
        // point to the right gives -90 or 270, the same direction, hence the comparisons through
        // turnDifference. The angle is taken from the world's origin, so it holds only while the
        // soldier stands there.
        const Vec3 p = Camera::main(*t)->screenToWorldPoint({screen.x, screen.y, 0});
        return std::atan2(-p.y, -p.x) * degreesPerRadian + 90;
    }
    // Puts all the fingers down in one frame, numbered from 1 in the order given. Later moves name
    // a finger by that number, and nothing here lifts them.
    void touches(std::initializer_list<Vec2> points) {
        t.frameWith([&](Input& in) {
            int id = 1;
            for (Vec2 p : points) in.touchDown(id++, p);
        });
    }
    void useAimHelperOnly() {
        t->find("AimCanvas")->getComponent<CheckClicks>()->setEnabled(false);
        t->find("Aim")->getComponent<AimHelper>()->setEnabled(true);
        t.frames(1);
    }

    GameTestEngine t;
    GameObject* player = nullptr;
};

TEST_F(AimTest, TouchOnTheAimingAreaTurnsTheSoldierWithoutMovingHim) {
    LogCapture log;
    touches({onAimArea});
    EXPECT_LT(turnDifference(rotation(), -90), 1e-3);
    EXPECT_EQ(player->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(log.contains(LogLevel::Info, "Hit AimArea"));
}

TEST_F(AimTest, TouchOffTheAimingAreaDoesNothing) {
    touches({offAimArea});
    EXPECT_EQ(rotation(), 0);
}

TEST_F(AimTest, AfterTheFirstHitEveryLaterTouchTurnsAndTheLastWins) {
    // The order matters. The first touch comes before any hit and is ignored, the second hits the
    // area, and the third turns him although it lies off the area.
    touches({offAimArea, onAimArea, lowerLeft});
    EXPECT_LT(turnDifference(rotation(), facing(lowerLeft)), 1e-3);
    // Makes sure that the result is not simply the direction of the second touch.
    EXPECT_GT(turnDifference(rotation(), -90), 10);
}

// A finger on a control is the player working it: only the open field aims,
// and only there does the pointer (the aimed shot's target) follow the finger.
TEST_F(AimTest, AimHelperOnAPhoneTurnsTowardTouchesOnTheFieldButNotOnAControl) {
    useAimHelperOnly();
    LogCapture log;
    touches({onStick});
    EXPECT_EQ(rotation(), 0) << "the joystick";
    touches({onAimArea});
    EXPECT_EQ(rotation(), 0) << "a graphic of another canvas is UI too";
    EXPECT_FALSE(log.contains(LogLevel::Info, "Yes the button works"));
    EXPECT_FALSE(t->input().pointerPlaced());

    // Finger 1 holds the stick and finger 2 the open field; the moves below rely on these numbers.
    touches({onStick, offAimArea});
    EXPECT_LT(turnDifference(rotation(), facing(offAimArea)), 1e-3);
    EXPECT_TRUE(log.contains(LogLevel::Info, "Yes the button works"));
    EXPECT_EQ(t->input().pointerPosition(), offAimArea);
    t.frameWith([](Input& in) { in.touchMove(2, lowerLeft); });
    EXPECT_LT(turnDifference(rotation(), facing(lowerLeft)), 1e-3) << "a finger held on the field keeps aiming";
    EXPECT_EQ(t->input().pointerPosition(), lowerLeft);
    t.frameWith([](Input& in) { in.touchMove(1, onAimArea); });
    EXPECT_EQ(t->input().pointerPosition(), lowerLeft) << "the joystick's finger never moves the pointer";

    t.frameWith([](Input& in) { in.pressPointer(1); });
    EXPECT_LT(turnDifference(rotation(), facing(lowerLeft)), 1e-3) << "the right button is not read on a phone";
}

TEST_F(AimTest, APadsAimingStickTurnsTheSoldierWhereItPointsFromWhereHeStands) {
    useAimHelperOnly();
    // Away from the origin, a direction measured from the wrong place would give other angles than
    // the ones listed.
    player->transform().setPosition({3, -2, 0});
    struct Case {
        float x, y;  // the stick as the pad reports it: y down
        float rotation;
    };
    for (const Case& c :
         {Case{1, 0, -90}, Case{0, -1, 0}, Case{-1, 0, 90}, Case{0, 1, 180}, Case{0.6f, -0.6f, -45}, Case{-0.3f, 0.3f, 135}}) {
        // The pad's y points down, so it is turned over before the angle is taken: (0.6, -0.6) is
        // up and to the right, which is -45, and (0, 1) is straight down, 180.
        t.frameWith([&](Input& in) {
            in.pad().setAxis(PadAxis::RightX, c.x);
            in.pad().setAxis(PadAxis::RightY, c.y);
        });
        EXPECT_LT(turnDifference(rotation(), c.rotation), 1e-3) << c.x << ", " << c.y;
    }
    EXPECT_EQ(player->transform().position(), (Vec3{3, -2, 0})) << "aiming does not move him";
    // Let go, or barely touched, the stick leaves him facing where he was.
    for (float x : {0.0f, 0.15f}) {
        t.frameWith([x](Input& in) {
            in.pad().setAxis(PadAxis::RightX, x);
            in.pad().setAxis(PadAxis::RightY, 0);
        });
        // 135 is the rotation left by the last case above, so that case must stay last. A push of
        // 0.15 is too small to turn him, while (-0.3, 0.3), about 0.42 long, did.
        EXPECT_LT(turnDifference(rotation(), 135), 1e-3) << x;
    }
}

// The same scene and helpers on a desktop, where the mouse takes the place of touch.
class DesktopAimTest : public AimTest {
protected:
    DesktopAimTest() : AimTest(PlatformKind::Desktop) {}
};

TEST_F(DesktopAimTest, AimHelperTurnsOnARightClickAndIgnoresTouches) {
    useAimHelperOnly();
    touches({onAimArea});
    EXPECT_EQ(rotation(), 0);
    // Button 1 is the right one. The pointer is moved in the same frame as the press, so the turn
    // must use its new place.
    t.frameWith([](Input& in) {
        in.movePointer(lowerLeft);
        in.pressPointer(1);
    });
    EXPECT_LT(turnDifference(rotation(), facing(lowerLeft)), 1e-3);
}

class IPhoneAimTest : public AimTest {
protected:
    IPhoneAimTest() : AimTest(PlatformKind::IPhone) {}
};

// The aim is the same as by touch, but the line that the touch branch logs must be absent.
TEST_F(IPhoneAimTest, CheckClicksUsesTheMouseBranch) {
    LogCapture log;
    touches({onAimArea});
    EXPECT_EQ(rotation(), 0) << "touches are not read off Android";
    t.frameWith([](Input& in) {
        in.movePointer(onAimArea);
        in.pressPointer(0);
    });
    EXPECT_LT(turnDifference(rotation(), -90), 1e-3);
    EXPECT_FALSE(log.contains(LogLevel::Info, "Hit AimArea"));
    // The button is released before it is pressed again, so that the second press is a new click
    // and not the first one still held.
    t.frameWith([](Input& in) {
        in.releasePointer(0);
        in.movePointer(offAimArea);
        in.pressPointer(0);
    });
    EXPECT_LT(turnDifference(rotation(), -90), 1e-3) << "a click off the area does nothing";
}

}  // namespace

}  // namespace game
