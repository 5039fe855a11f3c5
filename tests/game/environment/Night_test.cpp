/*
 * Steps a fixture scene through time and checks the gradual change of the light: the dark layer
 * fades in fixed steps down to a floor, while trees and stones gain opacity at the same steps. It
 * also checks that stones get a random-looking whole-degree turn once at the start, and only when
 * a night layer exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "tests/support/GameTestEngine.h"

using namespace engine;
using testing_support::GameTestEngine;

namespace {

class NightTest : public ::testing::Test {
protected:
    void SetUp() override { t->loadSceneNow("NightFixture"); }
    float layer() { return sprite("Night").color.a; }
    // The path must exist and carry a SpriteRenderer, as neither pointer is checked.
    SpriteRenderer& sprite(const char* path) { return *t->find(path)->getComponent<SpriteRenderer>(); }

    GameTestEngine t;
};

TEST_F(NightTest, FirstStepComesOnTheFirstFrame) {
    t.frames(1);
    // One step of 0.03 down from 1. The trees and stones stand at 0.06 after this step and gain
    // 0.05 with the next.
    EXPECT_NEAR(layer(), 0.97f, 1e-5);
    EXPECT_EQ(sprite("Night").color.r, 0);
    EXPECT_EQ(sprite("Night").color.g, 0);
    EXPECT_EQ(sprite("Night").color.b, 0);
    for (const char* path : {"Tree1", "Tree2", "Stone1", "Stone2"}) {
        EXPECT_NEAR(sprite(path).color.a, 0.06f, 1e-5) << path;
        EXPECT_EQ(sprite(path).color.r, 1) << path;
    }
}

TEST_F(NightTest, StepsEveryFiveAndAHalfSecondsAndStopsAtTheFloor) {
    t.frames(1);
    const double first = t->time().time();
    int steps = 1;
    float last = layer();
    double floorReachedAt = -1;
    // The floor is due at about 176 s, so running on to 200 s leaves room for four more intervals
    // in which nothing may change.
    while (t->time().time() - first < 200) {
        t.frames(1);
        const float now = layer();
        ASSERT_GE(now, 0.01f - 1e-5f) << "never below the floor";
        if (now != last) {
            ++steps;
            EXPECT_NEAR(last - now, 0.03f, 1e-5);
            if (floorReachedAt < 0 && now < 0.0101f) floorReachedAt = t->time().time() - first;
        }
        ASSERT_FALSE(floorReachedAt >= 0 && now != last && last < 0.0101f) << "no change after the floor";
        last = now;
    }
    // 33 steps of 0.03 take the layer from 1 to 0.01. The first was counted before the loop.
    EXPECT_EQ(steps, 33);
    // 32 intervals of 5.5 s, each ending on the first frame after it (up to 1/60 s late).
    EXPECT_GE(floorReachedAt, 176);
    EXPECT_LE(floorReachedAt, 176 + 32.0 / 60 + 1e-6);
    EXPECT_NEAR(layer(), 0.01f, 1e-5);
    EXPECT_GT(sprite("Tree1").color.a, 1) << "trees go on brightening, drawn fully opaque";
}

TEST_F(NightTest, TreesAddedLaterTakeTheOpacityAtTheNextStep) {
    t.frames(1);
    GameObject* late = t.scene().createObject("LateTree");
    late->setTag("Tree");
    auto* s = late->addComponent<SpriteRenderer>();
    // The next step is due 5.5 s after the first, so 3 s falls short of it and 6 s is past it.
    t.seconds(3);
    EXPECT_EQ(s->color.a, 1) << "not before the next step";
    t.seconds(3);
    EXPECT_NEAR(s->color.a, 0.11f, 1e-5);
    EXPECT_NEAR(sprite("Tree1").color.a, 0.11f, 1e-5);
}

TEST_F(NightTest, StonesAreTurnedByWholeDegreesOnceAtStartUp) {
    t.frames(1);
    std::vector<float> turned;
    for (const char* path : {"Stone1", "Stone2"}) {
        // The turn comes on top of an angle of half a degree. With that taken off, a whole number
        // from 0 to 359 must remain.
        const float r = t->find(path)->transform().rotation() - 0.5f;
        EXPECT_NEAR(r, std::round(r), 1e-3) << path;
        EXPECT_GE(r, -1e-3);
        EXPECT_LT(r, 360);
        turned.push_back(t->find(path)->transform().rotation());
    }
    // Long enough for two more steps, at 5.5 and 11 s, which must not turn the stones again.
    t.seconds(12);
    EXPECT_EQ(t->find("Stone1")->transform().rotation(), turned[0]);
    EXPECT_EQ(t->find("Stone2")->transform().rotation(), turned[1]);
}

TEST(Night, StonesKeepTheirAngleWithoutANightLayer) {
    GameTestEngine t;
    t->loadSceneNow("SnowFixture");
    t.frames(5);
    EXPECT_EQ(t->find("Stone")->transform().rotation(), 0);
}

}  // namespace
