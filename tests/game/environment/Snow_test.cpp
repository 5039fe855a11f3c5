/*
 * Checks how the weather in the player record controls the snow object: always on, left as the
 * scene has it, or switched at random. The weather is set before the scene runs, then time is
 * stepped and the object's active state is watched. A last test uses the real snowfall template
 * and follows the single flakes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/MySingleton.h"
#include "tests/support/GameContentEngine.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;

namespace {

// `scene` is a fixture's name, or the path of a fixture file outside the content folder.
void enterWith(testing_support::TestEngine& t, EnumSceneWeather weather, const std::string& scene = "SnowFixture") {
    // Set before the load, so the scene finds the weather on its very first frame.
    MySingleton::Instance()->zamPlayer.SceneWeather = weather;
    t->loadStartScene(scene);
}

TEST(Snow, AllTheTimeSwitchesItOnForGood) {
    GameTestEngine t;
    enterWith(t, EnumSceneWeather::SnowAllTheTime);
    t.frames(1);
    EXPECT_TRUE(t->find("Snow")->activeSelf());
    // Random snow would flip twice within this time even at its slowest, after 9 and then 49
    // seconds, so 60 seconds are enough to tell the two apart.
    t.seconds(60, 0.1);
    EXPECT_TRUE(t->find("Snow")->activeSelf());
}

TEST(Snow, NormalLeavesTheSceneState) {
    for (bool startsOn : {false, true}) {
        GameTestEngine t;
        MySingleton::Instance()->zamPlayer.SceneWeather = EnumSceneWeather::Normal;
        t->loadSceneNow("SnowFixture");
        // Switched after the load and before the first frame, so both starting states are tried
        // with one fixture.
        t->find("Snow")->setActive(startsOn);
        t.seconds(60, 0.1);
        EXPECT_EQ(t->find("Snow")->activeSelf(), startsOn);
    }
}

// Over several seeds: the first flip comes after 1 to 9 whole seconds, every
// later one after the same 10 to 49 seconds.
TEST(Snow, RandomSnowFlipsAtOneFixedInterval) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        GameTestEngine t;
        // Seeded before the scene loads, so every random draw the scene makes repeats from run to
        // run.
        t->random().seed(seed);
        enterWith(t, EnumSceneWeather::SnowRandom);
        std::vector<double> flips;
        bool was = false;
        const double start = t->time().time();
        while (t->time().time() - start < 200) {
            t.frames(1, 0.05);
            const bool now = t->find("Snow")->activeSelf();
            if (now != was) flips.push_back(t->time().time() - start);
            was = now;
        }
        // The slowest case has flips at 9, 58, 107 and 156 s, so four always fit into the 200.
        ASSERT_GE(flips.size(), 4u) << seed;
        // Flips are seen only at the end of a 0.05 s frame. The 0.06 used throughout is one such
        // frame and a little for rounding.
        EXPECT_GE(flips[0], 1 - 0.06) << seed;
        EXPECT_LE(flips[0], 9 + 0.06) << seed;
        const double period = flips[1] - flips[0];
        EXPECT_GE(period, 10 - 0.06) << seed;
        EXPECT_LE(period, 49 + 0.06) << seed;
        EXPECT_NEAR(period, std::round(period), 0.06) << seed;
        for (std::size_t i = 2; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], period, 0.06) << seed;
    }
}

// The real snowfall template: flakes fall, keep inside the view, and stand still when paused.
TEST(SnowTemplate, FlakesFallInsideTheViewAndStopWhenPaused) {
    testing_support::GameContentEngine t;
    enterWith(t, EnumSceneWeather::SnowAllTheTime, testing_support::fixtureSceneFile("SnowTemplate"));
    t.frames(1);
    GameObject* snow = t->find("Snowfall/Snow");
    ASSERT_TRUE(snow->activeSelf());
    ASSERT_GT(snow->childCount(), 20u);
    const WorldRect view = Camera::main(*t)->viewRect();
    auto heights = [&] {
        std::vector<float> ys;
        for (std::size_t i = 0; i < snow->childCount(); ++i) ys.push_back(snow->child(i)->transform().position().y);
        return ys;
    };
    const std::vector<float> before = heights();
    t.seconds(0.5);
    const std::vector<float> after = heights();
    int fell = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A flake that left at the bottom and came in again at the top is higher than before, so
        // it does not count as fallen.
        fell += after[i] < before[i] ? 1 : 0;
        const Vec3 p = snow->child(i)->transform().position();
        // Flakes may pass the edge of the view by up to one unit, with 0.01 for rounding.
        EXPECT_GE(p.x, view.min.x - 1.01f);
        EXPECT_LE(p.x, view.max.x + 1.01f);
        EXPECT_GE(p.y, view.min.y - 1.01f);
        EXPECT_LE(p.y, view.max.y + 1.01f);
    }
    // Whole-number arithmetic: with 21 flakes the bound is 63 / 4 = 15, so at least 16 must have
    // fallen.
    EXPECT_GT(fell, static_cast<int>(before.size()) * 3 / 4) << "most fell; the rest came round from the bottom";
    t->time().setTimeScale(0);
    t.seconds(0.5);
    // Frames still run with the time scale at 0, so exact equality shows that the flakes move by
    // the scaled clock.
    EXPECT_EQ(heights(), after);
    // The night layer of the same fixture darkens from the first frame.
    EXPECT_NEAR(t->find("NightLayer")->getComponent<SpriteRenderer>()->color.a, 0.97f, 1e-5);
}

}  // namespace

}  // namespace game
