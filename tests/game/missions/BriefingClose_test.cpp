/*
 * Opens each mission scene, closes its briefing by key, by touch and by gamepad, and checks that
 * the closing press does not also act in the game. Ammunition and weapon heat are noted while the
 * clock is stopped and compared some frames after it runs again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Gamepad.h"
#include "engine/services/Log.h"
#include "engine/ui/TouchButton.h"
#include "game/core/MySingleton.h"
#include "tests/support/BriefingCloseControl.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::briefingCloseControl;
using testing_support::GameTestEngine;
using testing_support::playerRecord;

namespace {

// One way of closing: a label for the failure messages and the input that does it.
struct CloseCase {
    const char* how;
    std::function<void(GameTestEngine&)> close;
};

const CloseCase closings[] = {
    {"key C", [](GameTestEngine& t) { t.tap(Key::C); }},
    {"GO tap",
     [](GameTestEngine& t) {
         // Looked up when the case runs, since the button belongs to the scene just loaded.
         TouchButton* go = briefingCloseControl(*t);
         // A failed assertion leaves only this lambda; the test carries on and then also reports
         // that the clock did not start.
         ASSERT_NE(go, nullptr);
         const Vec2 at = go->drawRect().center();
         t.frameWith([&](Input& in) { in.touchDown(0, at); });
         t.frameWith([&](Input& in) { in.touchUp(0, at); });
     }},
    {"pad A",
     [](GameTestEngine& t) {
         t.frameWith([](Input& in) { in.pad().pressButton(PadButton::A); });
         t.frameWith([](Input& in) { in.pad().releaseButton(PadButton::A); });
     }},
};

class BriefingClose : public ::testing::TestWithParam<const char*> {};

// The press that closes a briefing belongs to the briefing: no shot, no heat,
// no crosshair, on every map and however it is closed.
TEST_P(BriefingClose, FiresNothing) {
    for (const CloseCase& c : closings) {
        // A new engine for each way of closing, because a briefing already shown would not come up
        // again in the same run.
        GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
        LogCapture log;
        t->loadSceneNow(GetParam());
        t.frames(2);
        ASSERT_EQ(t->time().timeScale(), 0) << GetParam() << ": the briefing is up";
        // Read while the briefing is up, so any later difference stems from the closing press.
        const int bullets = playerRecord().BulletCount;
        const int heat = playerRecord().WeaponTemperature;
        c.close(t);
        // Enough frames for an action that starts a little after the press to show itself.
        t.frames(10);
        EXPECT_EQ(t->time().timeScale(), 1) << GetParam() << ", " << c.how << ": the briefing closed";
        EXPECT_EQ(playerRecord().BulletCount, bullets) << GetParam() << ", " << c.how;
        EXPECT_EQ(playerRecord().WeaponTemperature, heat) << GetParam() << ", " << c.how;
        EXPECT_EQ(t->findByName("CrossHairSprite(Clone)"), nullptr) << GetParam() << ", " << c.how;
        EXPECT_FALSE(log.contains(LogLevel::Info, "spawnCrosshair called")) << GetParam() << ", " << c.how;
    }
}

// The last argument names each test after its scene, so the scene names must be unique and made of
// characters googletest allows in a test name.
INSTANTIATE_TEST_SUITE_P(Missions, BriefingClose,
                         ::testing::Values("Haukila", "Likoharju", "Parvavaara", "Bonus1", "Bonus2", "Bonus3", "Bonus4", "Bonus5", "Bonus6",
                                           "Bonus7", "Bonus8", "Juntusranta1", "Juntusranta2", "Juntusranta3", "Juntusranta4",
                                           "Juntusranta5", "Juntusranta6", "Juntusranta7", "Juntusranta8", "TrainingCamp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

}  // namespace game
