#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// The scripted playtest of the training camp, through the headless runner
// on the game's real content, as CI and a developer would run it.
TEST(TrainingCampPlaytest, WalksFiresSixTimesAndReloadsInOrder) {
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::gamePlaytestOptions(dir.path(), "training_camp.txt");
    o.seconds = 10;
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);

    std::vector<std::string> events;  // sounds, chosen log lines and bullet counts, in trace order
    std::ifstream in(o.traceFile);
    std::string text;
    nlohmann::json lastPlayer;
    while (std::getline(in, text)) {
        auto line = nlohmann::json::parse(text);
        const std::string type = line["type"];
        if (type == "audio" && line["op"] == "play" && line["clip"] != "Footsteps" && line["clip"] != "GameMusic") {
            events.push_back("sound " + line["clip"].get<std::string>());
        } else if (type == "scene") {
            events.push_back("scene " + line["name"].get<std::string>());
        } else if (type == "log" && line["text"].get<std::string>().rfind("Reload", 0) == 0) {
            const std::string logged = line["text"];
            events.push_back("log " + logged.substr(0, logged.find(" at ")));
        } else if (type == "dump" && line["what"] == "player") {
            events.push_back("bullets " + std::to_string(line["data"]["BulletCount"].get<int>()));
            lastPlayer = line["data"];
        } else if (type == "dump" && line["what"] == "objects") {
            auto pos = line["data"][0]["position"];
            EXPECT_LT(pos[1].get<double>(), -4.0) << "the player walked down from his start";
            EXPECT_LT(pos[0].get<double>(), -0.5) << "and then left";
        }
    }
    // Shots from other soldiers are not in the list: only the player's and the menu's sounds.
    std::vector<std::string> mine;
    for (const std::string& e : events) {
        if (e != "sound Assault_Rifle" && e != "sound EnemyDying" && e != "sound FriendDying" && e != "sound BulletHitPlayer" &&
            e != "sound BulletHitStone" && e.rfind("sound tank", 0) != 0) {
            mine.push_back(e);
        }
    }
    const std::vector<std::string> expected{
        // Closing the briefing with C fires no shot.
        "scene MainMenu",
        "sound MenuClick",
        "scene TrainingCamp",
        "sound BonusBeep",  // he walks over the box of bottles by the start
        "sound GunReload",
        "log Reload started",
        "bullets 5",
        "log Reload finished",
        "sound RifleSingleShot",
        "sound RifleSingleShot",
        "sound RifleSingleShot",
        "sound RifleSingleShot",
        "sound RifleSingleShot",
        "bullets 0",
        "sound EmptyShot",
        "bullets 0",
        "sound GunReload",
        "log Reload started",
        "bullets 5",
    };
    EXPECT_EQ(mine, expected);
    EXPECT_EQ(lastPlayer["MagazineCount"], 97);
    EXPECT_EQ(lastPlayer["GrenadeCount"], 5);
}

}  // namespace
