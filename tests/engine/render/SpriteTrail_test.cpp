/*
 * Checks when a moving object leaves prints behind it, how they fade and when they are removed.
 * The fixture sets up one walker with a trail, and the tests move it with stepTo, which runs a
 * frame after each move so that the trail can react.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteTrail.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct TrailFixture : ::testing::Test {
    testing_support::TestEngine t;
    GameObject* walker = nullptr;
    SpriteTrail* trail = nullptr;

    TrailFixture() {
        registerRenderComponents();
        walker = t.scene().createObject("Walker");
        trail = walker->addComponent<SpriteTrail>();
        trail->sprite = "mark";
        trail->spacing = 0.5f;
        trail->life = 10;
        trail->fadeOut = 4;
        // One frame at the starting place, so the first distance is counted from there.
        t.frames(1);
    }
    // One frame after putting the walker at `x`.
    void stepTo(float x) {
        walker->transform().setPosition({x, 0});
        t.frames(1);
    }
};

TEST_F(TrailFixture, APrintEverySpacingUnitsWhereTheObjectWasAndNoneWhileStill) {
    for (float x : {0.2f, 0.4f, 0.45f}) stepTo(x);
    EXPECT_TRUE(trail->prints().empty()) << "short of the spacing";
    stepTo(0.5f);
    ASSERT_EQ(trail->prints().size(), 1u);
    EXPECT_FLOAT_EQ(trail->prints()[0].at.x, 0.5f);
    walker->transform().setRotation(30);
    stepTo(1.2f);
    ASSERT_EQ(trail->prints().size(), 2u);
    EXPECT_FLOAT_EQ(trail->prints()[1].rotation, 30);
    // These frames must add up to less than the 10 second life, or the prints would be gone.
    t.frames(300);
    EXPECT_EQ(trail->prints().size(), 2u) << "a still object lays nothing";
    const WorldRect box = trail->worldBounds();
    EXPECT_LT(box.min.x, 0.5f);
    EXPECT_GT(box.max.x, 1.2f);
}

TEST_F(TrailFixture, PrintsFadeOverTheEndOfTheirLifeAndThenGo) {
    struct Case {
        double age;
        float alpha;
    };
    // With life 10 and fadeOut 4, alpha is (10 - age) / 4 held between 0 and 1: full up to age 6,
    // half at 8, and still 0 rather than negative at 12.
    for (Case c : {Case{0, 1}, Case{6, 1}, Case{8, 0.5f}, Case{10, 0}, Case{12, 0}}) {
        EXPECT_NEAR(trail->colorAt(c.age).a, c.alpha, 1e-5) << c.age;
    }
    stepTo(1);
    ASSERT_EQ(trail->prints().size(), 1u);
    t.seconds(9.9);
    EXPECT_EQ(trail->prints().size(), 1u);
    t.seconds(0.2);
    EXPECT_TRUE(trail->prints().empty());
}

TEST_F(TrailFixture, StoppedEmittingLaysNoMoreButKeepsWhatItLaid) {
    stepTo(1);
    trail->emitting = false;
    stepTo(3);
    EXPECT_EQ(trail->prints().size(), 1u);
}

}  // namespace
