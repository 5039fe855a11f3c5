/*
 * Spawns shots in a small test arena and checks the two short-lived sprites they cause: a muzzle
 * flash when a shot appears, and a spark where it hits a wall. Both tests find the effects by
 * sprite name among the active objects. They look right after the spawn or the impact, and again
 * 0.3 seconds later when the effect must be gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/GameArena.h"

using namespace engine;
using testing_support::GameArena;

namespace {

// Every active object showing that sprite.
std::vector<GameObject*> showing(GameArena& arena, const std::string& sprite) {
    std::vector<GameObject*> found;
    arena.t->scene().forEachObject([&](GameObject& o) {
        auto* r = o.getComponent<SpriteRenderer>();
        if (o.activeInHierarchy() && r && r->sprite == sprite && !o.isDestroying()) found.push_back(&o);
        return true;
    });
    return found;
}

struct FlashCase {
    const char* shot;
    float size;  // of the flash, world units
};

class EveryShotFlashes : public ::testing::TestWithParam<FlashCase> {};

TEST_P(EveryShotFlashes, AtTheMuzzleForAFewFramesOnly) {
    GameArena arena{"SoldierArena"};
    // The count before the shot is the baseline, so the checks are on the difference and not on an
    // absolute number.
    const int before = static_cast<int>(showing(arena, "muzzle_flash").size());
    // No time passes between this spawn and the checks below, so the flash has to be made by the
    // spawn itself.
    arena.spawn(GetParam().shot, {20, -20}, 90);
    auto flashes = showing(arena, "muzzle_flash");
    ASSERT_EQ(static_cast<int>(flashes.size()), before + 1);
    // Takes the last match as the new flash, which relies on the walk meeting newer objects after
    // older ones if there were flashes before.
    GameObject* flash = flashes.back();
    EXPECT_NEAR(flash->transform().position().x, 20, 1e-4) << "where the shot leaves, before it flies";
    EXPECT_NEAR(flash->transform().position().y, -20, 1e-4);
    EXPECT_NEAR(flash->transform().rotation(), 90, 1e-4) << "turned with the shot";
    EXPECT_EQ(flash->getComponent<SpriteRenderer>()->size.x, GetParam().size);
    arena.t.seconds(0.3);
    EXPECT_EQ(static_cast<int>(showing(arena, "muzzle_flash").size()), before) << "gone again";
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryShotFlashes,
                         ::testing::Values(FlashCase{"PlayerBullet", 0.8f}, FlashCase{"EnemyBullet", 0.8f}, FlashCase{"FriendBullet", 0.8f},
                                           FlashCase{"MaximBullet", 0.8f}, FlashCase{"TankSMGBullet", 0.8f}, FlashCase{"TankShell", 2.2f}),
                         [](const auto& shotCase) { return std::string(shotCase.param.shot); });

// A bullet flown into a wall through the physics: one spark where it struck, for a moment.
TEST(ShotEffects, AHitLeavesOneSparkWhereItStruck) {
    GameArena arena{"SoldierArena"};
    GameObject* wall = arena.t->scene().createObject("Wall");
    wall->setTag("Stone");  // stones let bullets bounce on, so a second contact may follow
    wall->transform().setPosition({25, -30, 0});
    wall->addComponent<Rigidbody2D>()->bodyType = BodyType::Static;
    wall->addComponent<BoxCollider2D>()->size = {1, 6};
    GameObject* bullet = arena.spawn("PlayerBullet", {20, -30}, -90);
    bullet->getComponent<Rigidbody2D>()->setVelocity({19, 0});
    EXPECT_TRUE(showing(arena, "hit_spark").empty()) << "nothing before it strikes";
    // The wall is 1 wide and centred on 25, so its near face is at 24.5. From 20 at 19 units a
    // second the bullet needs at most 4.5 / 19, about 0.24 s, which leaves some steps for a second
    // contact that must not add a spark.
    arena.t.seconds(0.3, 0.02);
    auto sparks = showing(arena, "hit_spark");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NEAR(sparks[0]->transform().position().x, 24.5f, 0.15f) << "on the wall's face";
    EXPECT_NEAR(sparks[0]->transform().position().y, -30, 0.3f);
    arena.t.seconds(0.3, 0.02);
    EXPECT_TRUE(showing(arena, "hit_spark").empty()) << "a moment only";
}

}  // namespace
