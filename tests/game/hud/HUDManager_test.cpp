/*
 * Checks how HUDManager applies its flags to the HUD elements at start-up and how it blinks the
 * mini map on the later maps. The tests set flags, element references and the current scene before
 * the first frame, because the manager applies the flags then and ignores later changes to them.
 * Blinking runs on game time, so those tests step frames of 0.1 s and collect the moments at which
 * the map changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/hud/HUDManager.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using hud_test::HudTest;
using testing_support::playerRecord;

namespace {

// The elements that follow their flags. The pad rig itself is left out, since its flag does not
// switch it.
const char* const elements[] = {"HUD/BackButton",
                                "HUD/MiniMap",
                                "HUD/Scores",
                                "HUD/Pad-Rig/ShootButton",
                                "HUD/Pad-Rig/MolotowCocktailButton",
                                "HUD/Pad-Rig/ReloadButton",
                                "HUD/MolotowCocktailCounter",
                                "HUD/MagazineCounter"};

class HudManagerTest : public HudTest {
protected:
    HUDManager& manager() { return component<HUDManager>("HUD"); }
    // PadRigActive is set along with the others, so the tests can show that it has no effect on
    // the rig.
    void setAllFlags(bool on) {
        HUDManager& m = manager();
        for (bool* flag :
             {&m.BackButtonActive, &m.MiniMapActive, &m.ScoresActive, &m.ShootButtonActive, &m.PadRigActive, &m.MolotowCocktailButtonActive,
              &m.ReloadButtonActive, &m.MolotowCocktailCounterActive, &m.MagazineCounterActive}) {
            *flag = on;
        }
    }
    // The times at which the mini map changed, over `s` seconds of 0.1 s frames.
    std::vector<double> miniMapChanges(double s) {
        std::vector<double> changes;
        bool was = active("HUD/MiniMap");
        // The loop is bounded by unscaled time, so it also ends while the time scale is 0. The
        // changes are noted in game time, which is what the intervals are measured in.
        for (double end = t->time().unscaledTime() + s; t->time().unscaledTime() < end;) {
            t.frames(1, 0.1);
            if (active("HUD/MiniMap") != was) {
                was = !was;
                changes.push_back(t->time().time());
            }
        }
        return changes;
    }
};

TEST_F(HudManagerTest, StartUpAppliesEachFlagToItsElementButNeverTouchesThePadRig) {
    setAllFlags(false);
    t.frames(1);
    for (const char* path : elements) EXPECT_FALSE(active(path)) << path;
    EXPECT_TRUE(active("HUD/Pad-Rig"));
}

TEST_F(HudManagerTest, TrueFlagsShowHiddenElementsAndTheRigStaysHidden) {
    for (const char* path : elements) find(path)->setActive(false);
    find("HUD/Pad-Rig")->setActive(false);
    t.frames(1);
    // The three pad buttons count as active although their rig is hidden, so active() tells an
    // object's own state and not its parent's.
    for (const char* path : elements) EXPECT_TRUE(active(path)) << path;
    EXPECT_FALSE(active("HUD/Pad-Rig"));
}

TEST_F(HudManagerTest, EmptyElementsAreSkippedAndLaterFlagChangesDoNothing) {
    // With no element to act on, the false flag must be passed over and the button stays as the
    // scene has it.
    manager().BackButton = nullptr;
    manager().BackButtonActive = false;
    t.frames(1);
    EXPECT_TRUE(active("HUD/BackButton"));
    manager().ScoresActive = false;
    t.frames(3);
    EXPECT_TRUE(active("HUD/Scores"));
}

class HudMainMaps : public HudManagerTest, public ::testing::WithParamInterface<EnumZamScene> {};

TEST_P(HudMainMaps, TheMiniMapNeverBlinks) {
    playerRecord().CurrentScene = GetParam();
    t.frames(1, 0.1);
    // 40 s is more than four times the longest blink interval of 9 s.
    EXPECT_TRUE(miniMapChanges(40).empty());
}

INSTANTIATE_TEST_SUITE_P(Hud, HudMainMaps,
                         ::testing::Values(EnumZamScene::TrainingCamp, EnumZamScene::Scene1Haukila, EnumZamScene::Scene2Likoharju,
                                           EnumZamScene::Scene3Parvavaara));

TEST_F(HudManagerTest, FromBonus1OnTheMiniMapBlinksEveryFiveToNineSeconds) {
    playerRecord().CurrentScene = EnumZamScene::Bonus1;
    t.frames(1, 0.1);
    const double started = t->time().time();
    std::vector<double> changes = miniMapChanges(60);
    // Even at 9 s apart, six changes take 54 s and fit into the 60 s. The 0.15 s of slack below is
    // one and a half frames.
    ASSERT_GE(changes.size(), 6u);
    double last = started;
    for (double at : changes) {
        EXPECT_GE(at - last, 5 - 0.15);
        EXPECT_LE(at - last, 9 + 0.15);
        last = at;
    }
    EXPECT_EQ(active("HUD/MiniMap"), changes.size() % 2 == 0) << "the first change hides it";
}

TEST_F(HudManagerTest, AHiddenMiniMapOnALaterMapIsShownAtTheFirstChange) {
    playerRecord().CurrentScene = EnumZamScene::Juntusranta8;
    // The map starts hidden, so the first change has to flip its present state and not simply hide
    // it.
    manager().MiniMapActive = false;
    t.frames(1, 0.1);
    EXPECT_FALSE(active("HUD/MiniMap"));
    // At least 5 s between changes, so exactly one comes within 9.2 s.
    EXPECT_EQ(miniMapChanges(9.2).size(), 1u);
    EXPECT_TRUE(active("HUD/MiniMap"));
}

TEST_F(HudManagerTest, TheBlinkingStandsStillWhileThePauseHoldsTheClock) {
    playerRecord().CurrentScene = EnumZamScene::Bonus4;
    t.frames(1, 0.1);
    t->time().setTimeScale(0);
    EXPECT_TRUE(miniMapChanges(30).empty());
    t->time().setTimeScale(1);
    // 10 s is longer than the longest interval, so at least one change must come once the clock
    // runs again.
    EXPECT_FALSE(miniMapChanges(10).empty());
}

}  // namespace

}  // namespace game
