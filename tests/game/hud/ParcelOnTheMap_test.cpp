#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;

namespace {

// Through the headless runner on Haukila: at full health the player walks
// straight over the health parcel ahead of his start, and it stays for later.
TEST(ParcelOnTheMap, AHealthyPlayerWalksOverItAndLeavesIt) {
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::gamePlaytestOptions(dir.path(), "haukila_walk_over_parcel.txt");
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);

    std::optional<float> playerY;
    bool parcelStays = false;
    int health = 0;
    for (const nlohmann::json& line : testing_support::readTrace(o.traceFile)) {
        if (line["type"] != "dump") continue;
        if (line["what"] == "player") health = line["data"]["Health"];
        if (line["what"] != "objects") continue;
        for (const nlohmann::json& object : line["data"]) {
            if (object["name"] == "Player") playerY = object["position"][1];
            if (object["tag"] == "RedCrossParcel" && object["position"] == nlohmann::json::array({-62.0, -27.0})) parcelStays = true;
        }
    }
    ASSERT_TRUE(playerY);
    EXPECT_GT(*playerY, -25.0f) << "he passed the parcel at y = -27 instead of being stopped by it";
    EXPECT_TRUE(parcelStays);
    EXPECT_EQ(health, 100);
}

}  // namespace
