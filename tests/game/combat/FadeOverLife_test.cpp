/*
 * Checks the opacity curve of a fading effect, first as a bare calculation from age, life and the
 * two fade lengths, then on a spawned Blood object as the arena's clock runs. The waits in the
 * second test add up, so its last checks fall at about 26 and 30 seconds.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/combat/FadeOverLife.h"
#include "tests/support/GameArena.h"

namespace game {

using namespace engine;
using testing_support::GameArena;

namespace {

TEST(FadeOverLife, RisesHoldsAndFallsOverItsLife) {
    FadeOverLife fade;
    fade.life = 10;
    fade.fadeIn = 2;
    fade.fadeOut = 4;
    struct Case {
        double age;
        float factor;
    };
    // With life 10 and fadeOut 4 the fall starts at age 6, so age 8 gives (10 - 8) / 4 = 0.5. Age
    // 12 must stay at 0 and not turn negative.
    for (Case c : {Case{0, 0}, Case{1, 0.5f}, Case{2, 1}, Case{6, 1}, Case{8, 0.5f}, Case{10, 0}, Case{12, 0}}) {
        EXPECT_NEAR(fade.factorAt(c.age), c.factor, 1e-6) << c.age;
    }
    fade.fadeIn = 0;
    fade.fadeOut = 0;
    EXPECT_EQ(fade.factorAt(0), 1);
    EXPECT_EQ(fade.factorAt(10), 0) << "without a fade it simply ends";
}

TEST(FadeOverLife, BloodSeepsInAndFadesAwayBeforeItGoes) {
    GameArena arena{"SoldierArena"};
    GameObject* blood = arena.spawn("Blood", {5, 5});
    auto* sprite = blood->getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->opacity(), 0) << "no frame at full strength first";
    arena.t.seconds(1);
    EXPECT_EQ(sprite->opacity(), 1);
    arena.t.seconds(25, 0.1);
    EXPECT_GT(sprite->opacity(), 0.1f);
    EXPECT_LT(sprite->opacity(), 0.9f);
    arena.t.seconds(4, 0.1);
    EXPECT_LT(sprite->opacity(), 0.02f);
}

}  // namespace

}  // namespace game
