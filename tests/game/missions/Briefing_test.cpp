/*
 * Covers the briefing that opens over a mission: when it shows, how it stops the clock and hides
 * the touch controls, and what text it carries. The first group uses a small fixture scene and
 * checks the rules, including the per-run flags in the player record that keep a briefing from
 * showing twice. The second group loads the real template with the game's content and compares its
 * sheets with the briefing texts, for every map and for three input devices. In both, the helper
 * sets the current map before loading, since that decides which sheet opens.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/missions/BriefingText.h"
#include "game/missions/MissionDialogManager.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/Tap.h"

namespace game {

using namespace engine;
using testing_support::GameContentEngine;
using testing_support::GameTestEngine;
using testing_support::playerRecord;

namespace {

// Enters the fixture map as the mission manager leaves the record: the map is set before any start-up.
// `scene` is a fixture's name, or the path of a fixture file outside the content folder.
void enter(testing_support::TestEngine& t, EnumZamScene map, const std::string& scene = "BriefingFixture") {
    // Must come before the load: the start-ups read the map from the record to choose the sheet.
    playerRecord().CurrentScene = map;
    t->loadStartScene(scene);
    t.frames(1);
}

// Asks for the state in the hierarchy, so an object that is switched on under a parent that is off
// counts as not showing.
bool active(testing_support::TestEngine& t, const char* path) { return t->find(path)->activeInHierarchy(); }

TEST(Briefing, ShowsOnceWithTheClockStoppedAndTheControlsHiddenUntilC) {
    GameTestEngine t;
    enter(t, EnumZamScene::Bonus4);
    EXPECT_TRUE(active(t, "Briefings/Bonus4"));
    EXPECT_FALSE(active(t, "Briefings/TrainingCamp"));
    EXPECT_FALSE(active(t, "HUD/Pad-Rig"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_TRUE(playerRecord().BonusScene4InfoDialogShown);
    // Taken after the briefing has opened; the exact comparison below then shows that not even one
    // frame's time leaks through.
    const double frozen = t->time().time();
    t.frames(30);
    EXPECT_EQ(t->time().time(), frozen) << "game time stands still under the briefing";
    EXPECT_TRUE(active(t, "Briefings/Bonus4")) << "only C closes it";

    t.tap(Key::C);
    EXPECT_FALSE(active(t, "Briefings"));
    EXPECT_FALSE(active(t, "Briefings/Bonus4"));
    EXPECT_TRUE(active(t, "HUD/Pad-Rig"));
    EXPECT_EQ(t->time().timeScale(), 1);

    // Entering the map again in the same run starts at once.
    t->time().setTimeScale(0);
    // The flag set by the first showing is still in the record, so no sheet opens. The clock was
    // stopped by hand just before, so the scale of 1 shows that entering the map starts it.
    enter(t, EnumZamScene::Bonus4);
    EXPECT_FALSE(active(t, "Briefings"));
    EXPECT_TRUE(active(t, "HUD/Pad-Rig"));
    EXPECT_EQ(t->time().timeScale(), 1);
}

TEST(Briefing, EveryRunShowsTheBriefingsAgain) {
    {
        // The block ends the first engine before the second is made, so the two stand for two runs
        // of the game one after the other.
        GameTestEngine first;
        enter(first, EnumZamScene::Bonus4);
        first.tap(Key::C);
        EXPECT_EQ(first->time().timeScale(), 1);
    }
    GameTestEngine second;
    enter(second, EnumZamScene::Bonus4);
    EXPECT_TRUE(active(second, "Briefings/Bonus4"));
    EXPECT_EQ(second->time().timeScale(), 0);
}

TEST(Briefing, AMapWithoutItsBriefingStartsAtOnce) {
    GameTestEngine t;
    // The fixture scene has no sheet for this map, so the manager must start play instead of
    // waiting behind a dialog that cannot be closed.
    enter(t, EnumZamScene::Juntusranta2);
    EXPECT_FALSE(active(t, "Briefings"));
    EXPECT_TRUE(active(t, "HUD/Pad-Rig"));
    EXPECT_EQ(t->time().timeScale(), 1);
    // The flag records a showing, not a visit.
    EXPECT_FALSE(playerRecord().JuntusrantaScene2InfoDialogShown) << "nothing was shown";
}

TEST(Briefing, PadRigLeftEmptyOnlyStopsTheClock) {
    GameTestEngine t;
    t->loadSceneNow("BriefingFixture");
    auto* manager = t->find("Briefings")->getComponent<MissionDialogManager>();
    // Clears the reference after loading, so the calls below must do without the object while
    // still switching the clock.
    manager->padRig = nullptr;
    manager->setPadRig(false);
    EXPECT_EQ(t->time().timeScale(), 0);
    // Still active, because the manager no longer holds a reference through which to hide it.
    EXPECT_TRUE(t->find("HUD/Pad-Rig")->activeSelf());
    manager->setPadRig(true);
    EXPECT_EQ(t->time().timeScale(), 1);
}

TEST(Briefing, ASheetWithoutItsTextSaysSo) {
    GameTestEngine t;  // the fixtures' content has no briefing texts
    LogCapture log;
    // No frame is run: the error has to be logged by the time the component has been added.
    t->scene().createObject("Sheet")->addComponent<BriefingText>();
    EXPECT_TRUE(log.contains(LogLevel::Error, "text/briefings.json: no briefing for TrainingCamp"));
}

// The real template: every map's briefing is wired to its own sheet and flag,
// and each sheet carries that map's text.
TEST(BriefingTemplate, EveryMapShowsItsOwnSheetWithItsText) {
    // One engine serves all maps. This works because each map has its own flag, so the sheets
    // shown earlier do not keep the next one closed.
    GameContentEngine t;
    std::ifstream in(std::string(SNOWFRONT_CONTENT_DIR) + "/text/briefings.json");
    const nlohmann::json texts = nlohmann::json::parse(in)["briefings"];
    // The enum's names are used as sheet names and as keys in the text file, so a map added to the
    // enum fails here until it has both.
    for (const auto& [name, value] : describeEnum(EnumZamScene{}).values) {
        SCOPED_TRACE(name);
        const auto map = static_cast<EnumZamScene>(value);
        enter(t, map, testing_support::fixtureSceneFile("BriefingTemplate"));
        // Counts the sheets that are on across all maps: exactly one, and by the check after it
        // the right one. A flag or sheet wired to the wrong map would show up here.
        int shown = 0;
        for (const auto& [other, unused] : describeEnum(EnumZamScene{}).values) {
            shown += t->find("BriefingDialog/" + other)->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        GameObject* sheet = t->find("BriefingDialog/" + name);
        ASSERT_TRUE(sheet->activeInHierarchy());
        EXPECT_EQ(t->time().timeScale(), 0);
        EXPECT_FALSE(t->find("HUD/Pad-Rig")->activeSelf());
        for (auto [label, key] : {std::pair{"Title", "title"}, {"Objective", "objective"}, {"Setting", "setting"}}) {
            EXPECT_EQ(sheet->findChild(label)->getComponent<Text>()->text, texts[name][key].get<std::string>()) << label;
        }
        // The controls are named for the device: here a phone's touch screen.
        const std::string& controls = sheet->findChild("Controls")->getComponent<Text>()->text;
        EXPECT_FALSE(controls.empty());
        // A brace left in the text would be a placeholder that was not replaced by a control's
        // name.
        EXPECT_EQ(controls.find('{'), std::string::npos) << controls;
        EXPECT_EQ(sheet->findChild("Hint")->getComponent<Text>()->text, "Tap GO to begin");
        // The GO control sends C.
        testing_support::tap(t, *sheet->findChild("Close"));
        // Closing is checked for every sheet, since each has its own control; it also puts the
        // clock back to 1 before the next map is entered.
        EXPECT_FALSE(t->find("BriefingDialog")->activeSelf());
        EXPECT_TRUE(t->find("HUD/Pad-Rig")->activeSelf());
        EXPECT_EQ(t->time().timeScale(), 1);
    }
}

TEST(BriefingTemplate, TextsAreShortEnoughForOneLineEach) {
    std::ifstream in(std::string(SNOWFRONT_CONTENT_DIR) + "/text/briefings.json");
    const nlohmann::json texts = nlohmann::json::parse(in)["briefings"];
    // Together with the template test, which looks up each map's name, an equal count means the
    // file has no entry for a map that does not exist.
    EXPECT_EQ(texts.size(), describeEnum(EnumZamScene{}).values.size());
    for (const auto& [map, entry] : texts.items()) {
        ASSERT_TRUE(entry.contains("controls")) << map;  // named per device; the panel shrinks a long line to fit
        for (const char* key : {"title", "objective", "setting"}) {
            // Asserted before the lookup, because reading a missing key from a constant JSON
            // object is not allowed.
            ASSERT_TRUE(entry.contains(key)) << map << " " << key;
            const auto line = entry[key].get<std::string>();
            EXPECT_FALSE(line.empty()) << map << " " << key;
            // size() counts bytes, so a letter outside ASCII uses up two or more of the 60.
            EXPECT_LE(line.size(), 60u) << map << " " << key << ": " << line;
        }
    }
}

// The briefing names the controls of the device in use, and renames them when
// the player takes up another one while it is up.
TEST(BriefingTemplate, NamesTheControlsOfTheDeviceInUse) {
    // A device, the input that makes it the one in use, and the two lines the sheet must then
    // show.
    struct Case {
        const char* device;
        std::function<void(GameContentEngine&)> use;
        const char* controls;
        const char* hint;
    };
    const Case cases[] = {
        {"touch (a phone, before anything is touched)", [](GameContentEngine&) {},
         "Throw Molotov bottles with the bottle button; bullets only scratch armour.", "Tap GO to begin"},
        {"keyboard", [](GameContentEngine& t) { t.frameWith([](Input& in) { in.usedDevice(InputDevice::KeyboardMouse); }); },
         "Throw Molotov bottles with G; bullets only scratch armour.", "Press C to begin"},
        {"pad", [](GameContentEngine& t) { t.frameWith([](Input& in) { in.pad().pressButton(PadButton::DpadDown); }); },
         "Throw Molotov bottles with X; bullets only scratch armour.", "Press A to begin"},
    };
    for (const Case& c : cases) {
        // A new engine each time, so the device used in one case does not carry over and the
        // briefing opens again.
        GameContentEngine t;
        enter(t, EnumZamScene::Scene1Haukila, testing_support::fixtureSceneFile("BriefingTemplate"));
        // The device is taken up only after the sheet has opened, so the sheet must rewrite its
        // lines while it is showing. The pad case presses the D-pad and not A, because A would
        // close the briefing.
        c.use(t);
        t.frames(1);
        GameObject* sheet = t->find("BriefingDialog/Scene1Haukila");
        EXPECT_EQ(sheet->findChild("Controls")->getComponent<Text>()->text, c.controls) << c.device;
        EXPECT_EQ(sheet->findChild("Hint")->getComponent<Text>()->text, c.hint) << c.device;
    }
}

}  // namespace

}  // namespace game
