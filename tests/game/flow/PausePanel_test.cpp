/*
 * Checks what the pause panel offers on a real map and that Restart brings the map back to its
 * starting state. The restart test first moves the player and sets a score, so that anything left
 * over from the first run would show. Restarting loads the scene again, so objects are looked up
 * by path afterwards, and only copied values are compared across the load.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/Tap.h"

namespace game {

using namespace engine;
using testing_support::GameContentEngine;
using testing_support::playerRecord;
using testing_support::tap;

namespace {

// The pause panel of a real map, opened by the HUD's pause button once the
// briefing is closed.
class PausePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("Haukila");
        // Closes the briefing, which would otherwise hold the clock and keep the controls hidden.
        t.tap(Key::C);
        t.frames(1);
    }
    GameObject& at(const char* path) { return *t->find(path); }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }

    GameContentEngine t;
};

TEST_F(PausePanelTest, OffersResumeRestartTheSettingsAndLeave) {
    tap(t, at("HUD/PauseButton"));
    ASSERT_TRUE(shown("HUD/PausePanel"));
    for (const char* path : {"HUD/PausePanel/Panel/Resume", "HUD/PausePanel/Panel/Restart", "HUD/PausePanel/Panel/MainMenu",
                             "HUD/PausePanel/Panel/Music", "HUD/PausePanel/Panel/Sound"}) {
        EXPECT_TRUE(shown(path)) << path;
    }
    EXPECT_EQ(at("HUD/PausePanel/Panel/Settings").getComponent<Text>()->text, "SETTINGS");
    EXPECT_EQ(at("HUD/PausePanel/Panel/AppVersion").getComponent<Text>()->text, "APP VERSION " + t->app().version)
        << "the version is told here, not over the play field";
}

TEST_F(PausePanelTest, RestartPlaysTheMapAgainFromItsStartWithTheClockRunning) {
    GameObject& player = at("Player");
    // A copy, because the player object it is read from does not outlast the restart.
    const Vec3 start = player.transform().position();
    // The axis keeps its value until it is set again, so he walks for the whole second that
    // follows.
    t.frameWith([](Input& in) { in.setAxis("Horizontal", 1); });
    t.seconds(1);
    t.frameWith([](Input& in) { in.setAxis("Horizontal", 0); });
    ASSERT_GT(at("Player").transform().position().x, start.x + 1) << "he walked";
    playerRecord().CurrentScore = 700;

    tap(t, at("HUD/PauseButton"));
    // Restart has to be tapped with the clock stopped, or the 1 checked afterwards would prove
    // nothing.
    ASSERT_EQ(t->time().timeScale(), 0);
    tap(t, at("HUD/PausePanel/Panel/Restart"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "Haukila");
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_TRUE(shown("HUD/Pad-Rig")) << "no briefing the second time: the controls are back";
    EXPECT_EQ(at("Player").transform().position(), start);
    EXPECT_EQ(playerRecord().CurrentScore, 0);
    const double before = t->time().time();
    t.seconds(0.5);
    // Half a second is run, and the 0.1 s of slack absorbs the rounding to whole frames.
    EXPECT_GT(t->time().time(), before + 0.4) << "the clock runs";

    // And the pause works again in the new map.
    tap(t, at("HUD/PauseButton"));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 0);
}

}  // namespace

}  // namespace game
