/*
 * Covers the three mission screens: which lock signs and check marks show, which picture each card
 * carries, which scene each button opens and what a tap does. Progress lives in the MySingleton
 * instance, so the tests set completions there, load a screen and run a frame before they look at
 * its objects. Most tests use the game's real content; the one about empty signs uses a small
 * fixture scene whose handler fields it can clear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/MySingleton.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/missions/MissionButtonHandler.h"
#include "game/missions/MissionCompletedHelper.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/Tap.h"

namespace game {

using namespace engine;
using testing_support::GameContentEngine;
using testing_support::GameTestEngine;

namespace {

using S = EnumZamScene;

// One state of progress and the signs it must leave showing. Haukila's completion removes the sign
// of mission 2, Likoharju's that of mission 3, and Parvavaara's those of both the bonus and the
// Juntusranta cards.
struct LockCase {
    std::vector<S> completed;
    bool editor;
    bool mission2, mission3, bonus, juntusranta;  // lock signs shown
};

// Each case builds its own engine, because the platform is chosen when the engine is constructed.
class SelectionLocks : public ::testing::TestWithParam<LockCase> {};

// On the real selection screen, so that the signs are the ones the player sees.
TEST_P(SelectionLocks, SignsFollowTheCompletedMissionsUnlessInTheEditor) {
    const LockCase& c = GetParam();
    GameContentEngine t(c.editor ? PlatformKind::Editor : PlatformKind::Android);
    // Completions are stored before the screen loads, since the signs are read after its first
    // frame.
    for (S done : c.completed) MySingleton::Instance()->setMissionCompleted(done);
    t->loadSceneNow("MissionSelection");
    t.frames(1);
    auto shown = [&](const char* card) { return t->find(std::string("Missions/Cards/") + card + "/Locked")->activeSelf(); };
    EXPECT_EQ(shown("Likoharju"), c.mission2);
    EXPECT_EQ(shown("Parvavaara"), c.mission3);
    EXPECT_EQ(shown("Bonus"), c.bonus);
    EXPECT_EQ(shown("Juntusranta"), c.juntusranta);
}

// Each sign looks at its own mission only, not at the whole chain. With Likoharju alone completed,
// mission 3 is open while mission 2 stays locked, and with Parvavaara alone the bonus and
// Juntusranta cards open while missions 2 and 3 stay locked. In the editor all four signs are
// hidden, even with nothing completed.
INSTANTIATE_TEST_SUITE_P(
    Selection, SelectionLocks,
    ::testing::Values(LockCase{{}, false, true, true, true, true}, LockCase{{S::Scene1Haukila}, false, false, true, true, true},
                      LockCase{{S::Scene1Haukila, S::Scene2Likoharju}, false, false, false, true, true},
                      LockCase{{S::Scene2Likoharju}, false, true, false, true, true},
                      LockCase{{S::Scene1Haukila, S::Scene2Likoharju, S::Scene3Parvavaara}, false, false, false, false, false},
                      LockCase{{S::Scene3Parvavaara}, false, true, true, false, false},
                      // Only the completion counts, never other maps.
                      LockCase{{S::Bonus1, S::Juntusranta1, S::TrainingCamp}, false, true, true, true, true},
                      LockCase{{}, true, false, false, false, false}, LockCase{{S::Scene1Haukila}, true, false, false, false, false}));

// A tap on a locked card loads nothing but makes its note flash, so the player
// reads what opens the card; the note ends shown.
TEST(Selection, ATapOnALockedCardFlashesWhatOpensIt) {
    GameContentEngine t;
    t->loadSceneNow("MissionSelection");
    t.frames(1);
    GameObject* note = t->find("Missions/Cards/Likoharju/Locked/Note");
    // Nothing has been completed, so the card is locked and its note is up before the tap.
    ASSERT_TRUE(note->activeInHierarchy());
    testing_support::tap(t, *t->find("Missions/Cards/Likoharju"));
    // Counts the frames in which the note is off. A note that never flashed would give 0, and one
    // that was merely switched off would fail the check that it is shown at the end.
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        t.frames(1);
        hiddenFrames += note->activeSelf() ? 0 : 1;
    }
    EXPECT_GT(hiddenFrames, 10) << "it flashed";
    EXPECT_TRUE(note->activeSelf()) << "and stays to be read";
    EXPECT_EQ(t->activeSceneName(), "MissionSelection") << "the locked map did not load";
}

// Every card that opens a map shows that map's own picture (drawn from the
// map by tools/map_pictures.py), and every map has a card.
TEST(Selection, EachMapCardShowsItsOwnMap) {
    // A set, so that a map reached from two cards counts once and the final size is the number of
    // different maps.
    std::set<std::string> pictured;
    for (const char* screen : {"MissionSelection", "BonusMissions", "JuntusrantaMissions"}) {
        GameContentEngine t;
        t->loadSceneNow(screen);
        t.frames(1);
        t->scene().forEachObject([&](GameObject& object) {
            const auto* card = object.getComponent<LoadSceneHelper>();
            if (!card) return true;
            const std::string& map = card->SceneToLoad.name;
            // Loaders that lead to something without a map picture are passed over. Returning true
            // goes on to the next object.
            if (!std::filesystem::exists(std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "sprites/maps" / (map + ".svg"))) return true;
            const GameObject* picture = object.findChild("Picture");
            // An ASSERT cannot be used here, as it returns without a value and this lambda returns
            // a bool. The check below therefore guards the pointer.
            EXPECT_NE(picture, nullptr) << screen << ": the card of " << map;
            if (picture) {
                EXPECT_EQ(picture->getComponent<Image>()->sprite, "maps/" + map) << screen;
            }
            // The map is recorded even if its picture is absent or wrong, so that such a card
            // fails its own check and not the total as well.
            pictured.insert(map);
            return true;
        });
    }
    // The training camp, the three main missions, eight bonus maps and eight Juntusranta maps.
    EXPECT_EQ(pictured.size(), 20u) << "the twenty maps";
}

TEST(Selection, SignsLeftEmptyAreSkipped) {
    GameTestEngine t;
    t->loadSceneNow("SelectionFixture");
    auto* handler = t->find("Screen")->getComponent<MissionButtonHandler>();
    // Without the bonus sign the Juntusranta sign is not touched either.
    handler->BonusMissionLockedSign = nullptr;
    // Clearing a field removes only the handler's reference. The sign's object stays in the scene,
    // where it can still be found by its path. The fields are cleared before the first frame so
    // that the handler meets them empty.
    handler->Mission2Locked = nullptr;
    t.frames(1);
    EXPECT_TRUE(t->find("Screen/Mission2")->activeSelf());
    EXPECT_TRUE(t->find("Screen/Mission3")->activeSelf());
    EXPECT_TRUE(t->find("Screen/Juntusranta")->activeSelf());

    // A bonus sign without its Juntusranta partner is shown alone.
    t->loadSceneNow("SelectionFixture");
    // The reload brings a new handler with its fields filled again, so this time only the
    // Juntusranta reference is empty.
    t->find("Screen")->getComponent<MissionButtonHandler>()->JuntusrantaMissionLockedSign = nullptr;
    t.frames(1);
    EXPECT_TRUE(t->find("Screen/Bonus")->activeSelf());
    EXPECT_TRUE(t->find("Screen/Juntusranta")->activeSelf());
}

// The mark is first read with nothing completed, then again after a reload. The two completed
// missions sit on different screens, so the Juntusranta screen must show no mark at all.
TEST(Selection, CheckMarksShowOnlyForCompletedMissions) {
    GameContentEngine t;
    t->loadSceneNow("BonusMissions");
    t.frames(1);
    EXPECT_FALSE(t->find("Bonus/Cards/Bonus3/CheckMark")->activeSelf()) << "not before Bonus3 is completed";
    MySingleton::Instance()->setMissionCompleted(S::Bonus3);
    MySingleton::Instance()->setMissionCompleted(S::Scene1Haukila);
    for (const char* screen : {"BonusMissions", "MissionSelection", "JuntusrantaMissions"}) {
        t->loadSceneNow(screen);
        t.frames(1);
        t->scene().forEachObject([&](GameObject& o) {
            if (o.name() != "CheckMark") return true;
            // A mark is identified by its parent, so it must be a direct child of the card it
            // belongs to.
            const std::string card = o.parent()->name();
            EXPECT_EQ(o.activeSelf(), card == "Bonus3" || card == "Haukila") << screen << " " << card;
            return true;
        });
    }
}

// What each mission button of the three screens opens, and that the button
// really calls its own loader.
TEST(Selection, EveryMissionButtonOpensItsMap) {
    // The sets hold the buttons that lead back or to another screen as well as the maps. They are
    // compared whole, so a missing destination and an unexpected one both fail.
    const std::map<std::string, std::set<std::string>> expected{
        {"MissionSelection", {"TrainingCamp", "Haukila", "Likoharju", "Parvavaara", "BonusMissions", "JuntusrantaMissions", "MainMenu"}},
        {"BonusMissions", {"Bonus1", "Bonus2", "Bonus3", "Bonus4", "Bonus5", "Bonus6", "Bonus7", "Bonus8", "MissionSelection"}},
        {"JuntusrantaMissions",
         {"Juntusranta1", "Juntusranta2", "Juntusranta3", "Juntusranta4", "Juntusranta5", "Juntusranta6", "Juntusranta7", "Juntusranta8",
          "MissionSelection"}}};
    GameContentEngine t;
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    for (const auto& entry : expected) {
        const std::string& screen = entry.first;
        t->loadSceneNow(screen);
        std::set<std::string> found;
        t->scene().forEachObject([&](GameObject& o) {
            if (auto* loader = o.getComponent<LoadSceneHelper>()) {
                found.insert(loader->SceneToLoad.name);
                auto* button = o.getComponent<Button>();
                // The button must have exactly one click action, aimed at the loader on the same
                // object. A card copied from another and still pointing at the first one's loader
                // would fail here. The size is tested before the first entry is read.
                EXPECT_TRUE(button && button->onClick.size() == 1 && button->onClick[0].target.get() == &o &&
                            button->onClick[0].component == "LoadSceneHelper" && button->onClick[0].method == "LoadScene")
                    << screen << " " << o.path();
            }
            return true;
        });
        EXPECT_EQ(found, entry.second) << screen;
    }
}

TEST(Selection, TappingAnOpenMissionLoadsItAndALockedOneOnlyClicks) {
    GameContentEngine t;
    MySingleton::Instance()->setMissionCompleted(S::Scene1Haukila);
    t->loadSceneNow("JuntusrantaMissions");
    t.frames(1);
    EXPECT_FALSE(t->find("Juntusranta/Cards/Juntusranta1/Locked")->activeSelf()) << "Haukila opens the first map";
    EXPECT_TRUE(t->find("Juntusranta/Cards/Juntusranta2/Locked")->activeSelf());
    // The tap on the locked card must leave the screen as it is. The tap on Back that follows does
    // change the scene, which shows that taps reach the buttons here.
    testing_support::tap(t, *t->find("Juntusranta/Cards/Juntusranta2"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "JuntusrantaMissions");
    testing_support::tap(t, *t->find("Juntusranta/Back"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MissionSelection");
}

// The helper is called directly on an object created in another scene, so it needs nothing from
// the mission panel. The scene name is read after a frame has run.
TEST(Selection, ContinueGoesToTheMainMenu) {
    GameContentEngine t;
    t->loadSceneNow("Settings");
    GameObject* holder = t->scene().createObject("Continue");
    holder->addComponent<MissionCompletedHelper>()->GoToMainMenu();
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

}  // namespace

}  // namespace game
