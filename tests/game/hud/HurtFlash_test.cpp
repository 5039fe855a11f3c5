/*
 * Checks the red vignette shown when the player is hurt, by changing the health in the shared
 * player record, running frames and reading the alpha of the image's colour. The time scale is
 * changed as well, to show that the fade follows game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MySingleton.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;

namespace {

// The game's HUD template in a small mission over the game's content.
class HurtFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneFileNow(std::string(SNOWFRONT_TEST_DATA) + "/content/scenes/HudTemplate.json");
        // Runs the start-ups before a test touches the health, so a later drop is seen as a hit.
        t.frames(1);
    }
    float vignette() { return t->find("HUD/HurtFlash")->getComponent<Image>()->color.a; }
    static int& health() { return MySingleton::Instance()->zamPlayer.Health; }

    testing_support::GameTestEngine t{PlatformKind::Android, SNOWFRONT_CONTENT_DIR};
};

TEST_F(HurtFlashTest, EachHitFlashesTheRedVignetteWhichFadesAway) {
    EXPECT_EQ(vignette(), 0) << "clear while nothing hurts";
    health() -= 20;
    t.frames(1);
    // The tolerance leaves room for the little that may fade within the frame itself.
    EXPECT_NEAR(vignette(), 0.75f, 0.02f);
    t.seconds(0.3);
    EXPECT_GT(vignette(), 0.2f);
    EXPECT_LT(vignette(), 0.6f);
    health() -= 15;
    t.frames(1);
    EXPECT_NEAR(vignette(), 0.75f, 0.02f) << "a new hit flashes afresh";
    t.seconds(0.7);
    // Exactly zero: the fade has to end, not just come close.
    EXPECT_EQ(vignette(), 0);
    health() += 30;
    t.frames(1);
    EXPECT_EQ(vignette(), 0) << "healing does not flash";
}

TEST_F(HurtFlashTest, APauseHoldsTheFlash) {
    health() -= 20;
    t.frames(1);
    t->time().setTimeScale(0);
    // Longer than the 0.7 seconds that clear a flash above, so a fade running on real time would
    // be caught.
    t.seconds(1);
    EXPECT_NEAR(vignette(), 0.75f, 0.02f);
    t->time().setTimeScale(1);
    t.seconds(1);
    EXPECT_EQ(vignette(), 0);
}

TEST_F(HurtFlashTest, TheVignetteCoversTheWholeScreenAndTakesNoTouch) {
    const Rect r = RectTransform::rectOf(*t->find("HUD/HurtFlash"));
    const Vec2 screen = t->screen().size();
    // Inequalities, because the image may reach beyond the screen but not fall short of it.
    EXPECT_LE(r.x, 0);
    EXPECT_LE(r.y, 0);
    EXPECT_GE(r.x + r.w, screen.x);
    EXPECT_GE(r.y + r.h, screen.y);
    EXPECT_FALSE(t->find("HUD/HurtFlash")->getComponent<Image>()->raycastTarget);
}

}  // namespace

}  // namespace game
