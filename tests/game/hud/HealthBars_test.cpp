/*
 * Checks what the HUD does when the player's health or weapon temperature changes: the bars, the
 * game-over screen, the player's death and the cooling of the gun. The tests write to the shared
 * player record and step a frame, in which the HUD compares the record with what it saw before and
 * acts on a change. Most begin with one frame on the untouched record, so that the later write
 * counts as the change. The last test uses HealthBar alone, without the HUD scene.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "game/hud/HealthBar.h"
#include "game/hud/HealthBarManager.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using hud_test::HudTest;
using testing_support::playerRecord;

namespace {

struct DeathCase {
    EnumDeathReason reason;
    const char* text;
};

class GameOverTest : public HudTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(GameOverTest, HealthRunningOutShowsTheGameOverScreenWithTheDeathReason) {
    t.frames(1);
    // A drop that stays above zero must not bring up the screen.
    playerRecord().Health = 10;
    t.frames(1);
    EXPECT_FALSE(active("HUD/GameOver"));
    // The reason has to be in the record before the frame that sees health at 0, since the text is
    // filled in during that same step.
    playerRecord().DeathReason = GetParam().reason;
    playerRecord().Health = 0;
    t.frames(1);
    EXPECT_TRUE(active("HUD/GameOver"));
    EXPECT_EQ(component<Text>("HUD/GameOver/DeathReasonText").text, GetParam().text);
    EXPECT_TRUE(component<PlayerMovement>("Player").IsDead);
    EXPECT_FALSE(active("HUD/Pad-Rig"));
    EXPECT_EQ(component<Bar>("HUD/PlayerHealth").value, 0);
}

// The last row casts a number to the enum to show that a value outside the known reasons gets the
// same text as Unknown.
INSTANTIATE_TEST_SUITE_P(Hud, GameOverTest,
                         ::testing::Values(DeathCase{EnumDeathReason::EnemyBullet, "Killed by enemy bullet"},
                                           DeathCase{EnumDeathReason::FriendlyFire, "Killed by friendly fire"},
                                           DeathCase{EnumDeathReason::OwnBullet, "Killed by own bullet"},
                                           DeathCase{EnumDeathReason::TankFire, "Killed by tank artillery"},
                                           DeathCase{EnumDeathReason::TankSMG, "Killed by tank sub machine gun fire"},
                                           DeathCase{EnumDeathReason::Artillery, "Killed by artillery"},
                                           DeathCase{EnumDeathReason::NotSet, "Unknwon death reason"},
                                           DeathCase{EnumDeathReason::Unknown, "Unknwon death reason"},
                                           DeathCase{static_cast<EnumDeathReason>(42), "Unknwon death reason"}));

TEST_F(HudTest, TheGameOverStepRunsOnceWhileHealthStaysDown) {
    t.frames(1);
    playerRecord().Health = 0;
    t.frames(1);
    ASSERT_TRUE(active("HUD/GameOver"));
    // The screen is hidden by hand, so a second run of the game-over step would give itself away
    // by showing it again.
    find("HUD/GameOver")->setActive(false);
    t.frames(5);
    EXPECT_FALSE(active("HUD/GameOver")) << "no change of health, no second step";
}

TEST_F(HudTest, ASecondDropWhileDeadDoesNotUpsetTheBlinking) {
    t.frames(1);
    auto& sprite = component<SpriteRenderer>("Player");
    playerRecord().Health = 0;
    t.frames(1);
    // From 0 to -12 is a new change of health, so the game-over code can be reached a second time.
    // A second blink running beside the first would switch the sprite out of turn.
    playerRecord().Health = -12;
    t.frames(1);
    ASSERT_TRUE(component<PlayerMovement>("Player").IsDead);
    // Visible and invisible in turn every 0.2 s, as after a single death.
    bool shown = sprite.enabled();
    for (int i = 0; i < 4; ++i) {
        t.seconds(0.2);
        EXPECT_NE(sprite.enabled(), shown) << i;
        shown = sprite.enabled();
    }
}

TEST_F(HudTest, UnchangedHealthLeavesTheBarAsTheSceneDrewIt) {
    t.frames(3);
    // 42 of 50 is the scene's own drawing. Finding it after three frames shows that the bar is
    // written only on a change; the change to 64 then also sets the maximum to 100.
    EXPECT_EQ(component<Bar>("HUD/PlayerHealth").value, 42);
    EXPECT_EQ(component<Bar>("HUD/PlayerHealth").maxValue, 50);
    playerRecord().Health = 64;
    t.frames(1);
    EXPECT_EQ(component<Bar>("HUD/PlayerHealth").value, 64);
    EXPECT_EQ(component<Bar>("HUD/PlayerHealth").maxValue, 100);
    EXPECT_FALSE(active("HUD/GameOver"));
}

TEST_F(HudTest, WithoutAPlayerTheGameOverScreenStillShows) {
    // The new name keeps the HUD from finding the player, while the object and its PlayerMovement
    // live on to be checked at the end.
    find("Player")->setName("Elsewhere");
    t.frames(1);
    playerRecord().Health = -3;
    t.frames(1);
    EXPECT_TRUE(active("HUD/GameOver"));
    EXPECT_FALSE(component<PlayerMovement>("Elsewhere").IsDead);
}

TEST_F(HudTest, OverheatNoticeShowsFrom90) {
    t.frames(1);
    // 90 is the lowest temperature that shows the notice. The same frame cools the gun to 89, so
    // the next frame already hides it.
    playerRecord().WeaponTemperature = 90;
    t.frames(1);
    EXPECT_TRUE(active("HUD/InfoCanvas/WeaponOverheat"));
    EXPECT_EQ(playerRecord().WeaponTemperature, 89) << "the first degree goes in the same step, after the notice";
    t.frames(1);
    EXPECT_FALSE(active("HUD/InfoCanvas/WeaponOverheat"));
}

TEST_F(HudTest, TheGunCoolsOneDegreeEveryHalfSecondOfGameTime) {
    t.frames(1);
    playerRecord().WeaponTemperature = 20;
    t.frames(1);
    EXPECT_EQ(playerRecord().WeaponTemperature, 19) << "warm after a rest: the first degree at once";
    // 2 s hold four half seconds, which takes 19 down to 15. The tolerance of 1 allows for where
    // the frames fall.
    t.seconds(2.0);
    EXPECT_NEAR(playerRecord().WeaponTemperature, 15, 1);
    EXPECT_EQ(component<Bar>("HUD/WeaponHeat").value, static_cast<float>(playerRecord().WeaponTemperature));
    EXPECT_EQ(component<Bar>("HUD/WeaponHeat").maxValue, 100);
}

TEST_F(HudTest, FromOverheatToColdTakesAbout45Seconds) {
    t.frames(1);
    playerRecord().WeaponTemperature = 90;
    // Each degree waits for the first frame after its half second.
    t.seconds(44);
    // At exactly two degrees a second, 44 s plus the immediate first degree would leave 1. The
    // wait for the next frame makes each degree a little late, so up to 6 may remain.
    EXPECT_GE(playerRecord().WeaponTemperature, 1);
    EXPECT_LE(playerRecord().WeaponTemperature, 6);
    t.seconds(3.5);
    EXPECT_EQ(playerRecord().WeaponTemperature, 0);
    t.seconds(1);
    EXPECT_EQ(playerRecord().WeaponTemperature, 0) << "never below zero";
}

TEST_F(HudTest, TheGunDoesNotCoolWhilePaused) {
    t.frames(1);
    playerRecord().WeaponTemperature = 50;
    // The first of these frames takes the immediate degree, so the value noted next is one that
    // only the half-second rhythm can lower.
    t.frames(2);
    const int warm = playerRecord().WeaponTemperature;
    t->time().setTimeScale(0);
    t.seconds(3);
    EXPECT_EQ(playerRecord().WeaponTemperature, warm);
    t->time().setTimeScale(1);
    t.seconds(1.1);
    EXPECT_LT(playerRecord().WeaponTemperature, warm);
}

TEST(HealthBar, ScalesItsBarAndColoursTheBarsSprite) {
    testing_support::GameTestEngine t;
    GameObject* root = t.scene().createObject("Bars");
    // HealthBar sits on the root, scales the child Bar and colours the BarSprite below that, so
    // the test builds all three levels.
    GameObject* bar = t.scene().createObject("Bar", root);
    auto* sprite = t.scene().createObject("BarSprite", bar)->addComponent<SpriteRenderer>();
    auto* healthBar = root->addComponent<HealthBar>();
    healthBar->SetSize(0.25f);
    healthBar->SetColor({1, 0, 0, 1});
    // Only x carries the size: 0.25 gives a scale of (0.25, 1, 0).
    EXPECT_EQ(bar->transform().localScale(), (Vec3{0.25f, 1, 0}));
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    // Without its children it does nothing.
    auto* bare = t.scene().createObject("Bare")->addComponent<HealthBar>();
    // Nothing is asserted for these calls; getting through them without a crash is the check.
    bare->SetSize(0.5f);
    bare->SetColor({0, 1, 0, 1});
}

}  // namespace

}  // namespace game
