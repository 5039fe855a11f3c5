/*
 * Plays the Haukila mission as on an Android phone and checks where the soldier faces and where
 * his shots go when fingers touch the field, the joystick or the buttons. Touches are given in
 * screen pixels and turned into world points through the main camera. The shot is then judged by
 * the angle between the bullet's velocity and the line from the soldier to the touched point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Bullet.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/TurnDifference.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::turnDifference;

namespace {

// The vector runs from the target back to the soldier, and the 90 degrees make up for a sprite
// that faces up at rotation 0. A target straight above gives -90 + 90 = 0; one to the right gives
// 180 + 90 = 270, the same facing as -90.
float facingOf(Vec2 from, Vec2 to) { return std::atan2(from.y - to.y, from.x - to.x) * degreesPerRadian + 90; }

// A phone in a real mission: the finger aims on the open field, never on a control.
class TouchAim : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("Haukila");
        t.frames(2);
        t.tap(Key::C);  // past the briefing
        t.frames(2);
        player = t->find("Player");
        ASSERT_NE(player, nullptr);
    }
    Vec2 worldOf(Vec2 screen) { return Camera::main(*t)->screenToWorldPoint({screen.x, screen.y, 0}).xy(); }
    float rotation() const { return player->transform().rotation(); }
    void tap(Vec2 at) {
        t.frameWith([&](Input& in) { in.touchDown(0, at); });
        t.frameWith([&](Input& in) { in.touchUp(0, at); });
    }
    // Returning true keeps the walk going, so the last match is the one returned, or null when
    // there is none. It does not ask who fired, which is why the tests assert null just before
    // their own shot.
    Rigidbody2D* newestBullet() {
        Rigidbody2D* found = nullptr;
        t->scene().forEachObject([&](GameObject& o) {
            if (o.getComponent<Bullet>() && o.activeInHierarchy()) found = o.getComponent<Rigidbody2D>();
            return true;
        });
        return found;
    }

    GameTestEngine t{PlatformKind::Android, SNOWFRONT_CONTENT_DIR};
    GameObject* player = nullptr;
};

TEST_F(TouchAim, ATapOnTheFieldTurnsTheSoldierAndTheAimedShotFliesThere) {
    const Vec2 field{1000, 220};  // up and right of the soldier, clear of the HUD
    ASSERT_FALSE(t->system<UiSystem>().isOverUi(field));
    // Converted before the tap, so the target stays the point the finger touched even if the
    // camera moves afterwards.
    const Vec2 target = worldOf(field);
    tap(field);
    const Vec2 at = player->transform().position().xy();
    EXPECT_LT(turnDifference(rotation(), facingOf(at, target)), 3);

    // The tap itself must only turn him; the shot comes from the key below.
    ASSERT_EQ(newestBullet(), nullptr);
    t.tap(Key::C);
    t.frames(2);
    Rigidbody2D* bullet = newestBullet();
    ASSERT_NE(bullet, nullptr);
    const Vec2 v = bullet->velocity();
    const Vec2 wanted = target - at;
    // The dot product divided by both lengths is the cosine of the angle, so 0 degrees means
    // straight at the target, whatever the bullet's speed or the distance.
    const float angle = std::acos((v.x * wanted.x + v.y * wanted.y) / (v.length() * wanted.length())) * degreesPerRadian;
    EXPECT_LT(angle, 5) << "the shot flies toward the tapped point";
}

TEST_F(TouchAim, ATouchOnTheJoystickOrAButtonTurnsNothing) {
    auto* stick = t->find("HUD/Pad-Rig/Joystick")->getComponent<TouchJoystick>();
    const float start = rotation();
    for (const char* control : {"HUD/Pad-Rig/ShootButton", "HUD/Pad-Rig/ReloadButton", "HUD/Pad-Rig/AimButton"}) {
        const Vec2 at = t->find(control)->getComponent<Graphic>()->drawRect().center();
        tap(at);
        // Compared exactly, because a touch on a control must not turn him at all.
        EXPECT_EQ(rotation(), start) << control;
    }
    // The stick's centre: the knob does not move, so neither does the soldier.
    tap(stick->drawRect().center());
    EXPECT_EQ(rotation(), start);
    EXPECT_FALSE(t->input().pointerPlaced()) << "no control ever becomes the aimed shot's target";
}

// Walking turns him the way he walks; a finger held on the field keeps his aim,
// so the fire button shoots where he aims, not where he goes.
TEST_F(TouchAim, WalkingWhileAimingShootsWhereHeAims) {
    const Vec2 stick = t->find("HUD/Pad-Rig/Joystick")->getComponent<TouchJoystick>()->drawRect().center();
    const Vec2 field{1000, 220};
    ASSERT_FALSE(t->system<UiSystem>().isOverUi(field));
    t.frameWith([&](Input& in) { in.touchDown(0, stick); });
    // Screen y grows downward, so +120 pulls the stick down. Finger 0 stays on it for the rest of
    // the test, while finger 1 holds the aim on the field.
    t.frameWith([&](Input& in) { in.touchMove(0, stick + Vec2{0, 120}); });  // walking down
    t.frameWith([&](Input& in) { in.touchDown(1, field); });
    t.frames(20);
    ASSERT_EQ(newestBullet(), nullptr);
    t.tap(Key::Space);
    t.frames(1);
    Rigidbody2D* bullet = newestBullet();
    ASSERT_NE(bullet, nullptr);
    // Read after the shot, because he has been walking for more than twenty frames and the
    // direction to the finger has changed since it went down.
    const Vec2 at = player->transform().position().xy();
    const Vec2 wanted = worldOf(field) - at;
    const Vec2 v = bullet->velocity();
    const float angle = std::acos((v.x * wanted.x + v.y * wanted.y) / (v.length() * wanted.length())) * degreesPerRadian;
    EXPECT_LT(angle, 10) << "the shot goes toward the finger on the field, not down the way he walks";
}

}  // namespace

}  // namespace game
