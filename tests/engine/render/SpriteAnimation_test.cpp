#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Frames of 1/40 s: at 8 frames per second the sprite changes every 5 of them.
constexpr double dt = 1.0 / 40;

struct AnimationFixture {
    testing_support::TestEngine t;
    SpriteRenderer* renderer;
    SpriteAnimation* animation;

    explicit AnimationFixture(bool loop) {
        registerRenderComponents();
        GameObject* o = t.scene().createObject("Walker");
        renderer = o->addComponent<SpriteRenderer>();
        renderer->sprite = "standing";
        animation = o->addComponent<SpriteAnimation>();
        animation->frames = {"a", "b", "c"};
        animation->loop = loop;
    }

    // The sprite after each run of `n` frames.
    std::vector<std::string> spritesEvery(int n, int times) {
        std::vector<std::string> seen;
        for (int i = 0; i < times; ++i) {
            t.frames(n, dt);
            seen.push_back(renderer->sprite);
        }
        return seen;
    }
};

using Sprites = std::vector<std::string>;

TEST(SpriteAnimation, StepsThroughTheFramesOverGameTimeAndLoops) {
    AnimationFixture f(true);
    f.t.frames(1, dt);
    EXPECT_EQ(f.renderer->sprite, "a") << "the first frame shows at once";
    f.t.frames(3, dt);
    EXPECT_EQ(f.renderer->sprite, "a");
    EXPECT_EQ(f.spritesEvery(5, 5), (Sprites{"b", "c", "a", "b", "c"}));
}

TEST(SpriteAnimation, WithoutLoopingItStaysOnTheLastFrame) {
    AnimationFixture f(false);
    f.t.frames(4, dt);
    EXPECT_EQ(f.spritesEvery(5, 4), (Sprites{"b", "c", "c", "c"}));
}

TEST(SpriteAnimation, FramesPerSecondSetsThePace) {
    AnimationFixture f(true);
    f.animation->framesPerSecond = 20;  // a new frame every 2 frames of the game
    f.t.frames(1, dt);
    EXPECT_EQ(f.spritesEvery(2, 4), (Sprites{"b", "c", "a", "b"}));
}

TEST(SpriteAnimation, DisabledItHoldsItsFrameAndGoesOnFromThereLater) {
    AnimationFixture f(true);
    f.t.frames(6, dt);
    ASSERT_EQ(f.renderer->sprite, "b");
    f.animation->setEnabled(false);
    f.t.frames(40, dt);
    EXPECT_EQ(f.renderer->sprite, "b");
    EXPECT_EQ(f.animation->currentFrame(), 1);
    f.animation->setEnabled(true);
    // It had shown "b" for 1 of its 5 frames; 4 more go before "c".
    EXPECT_EQ(f.spritesEvery(3, 2), (Sprites{"b", "c"}));
}

// Elapsed time times such a speed lies far past any whole-number type; the
// frame must still be one of the list.
TEST(SpriteAnimation, AnySpeedShowsAFrameOfTheList) {
    for (const float speed : {1e15f, 1e19f, 1e30f, 3.4e38f}) {
        for (const bool loop : {true, false}) {
            SCOPED_TRACE(std::to_string(speed) + (loop ? " looping" : " once"));
            AnimationFixture f(loop);
            f.animation->framesPerSecond = speed;
            for (int i = 0; i < 20; ++i) {
                f.t.frames(1, dt);
                ASSERT_GE(f.animation->currentFrame(), 0);
                ASSERT_LT(f.animation->currentFrame(), 3);
                if (!loop) {
                    EXPECT_EQ(f.renderer->sprite, "c") << "past the end at once";
                }
            }
        }
    }
}

TEST(SpriteAnimation, StandsStillAtTimeScaleZero) {
    AnimationFixture f(true);
    f.t.frames(6, dt);
    f.t->time().setTimeScale(0);
    f.t.frames(40, dt);
    EXPECT_EQ(f.renderer->sprite, "b");
}

}  // namespace
