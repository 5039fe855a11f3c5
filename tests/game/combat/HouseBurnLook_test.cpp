/*
 * Follows the look of a house from standing, through burning, to a smouldering ruin. The fixture
 * spawns a House, and its helpers read the child objects RoofFire and Smoke and the current
 * sprite. DestroyObjective starts the fire, after which the test steps the clock through stages
 * that build on each other, so a changed wait shifts the later checks.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/HouseManager.h"
#include "tests/support/GameArena.h"

namespace game {

using namespace engine;
using testing_support::GameArena;

namespace {

class HouseBurnLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        house = arena.spawn("House", {20, 20});
        arena.t.frames(1);
    }
    GameObject* part(const char* path) { return house->findChild(path); }
    int flamesShown() {
        int shown = 0;
        // Counts by activeInHierarchy, so flames under an inactive RoofFire count as 0 whatever
        // their own state.
        for (std::size_t i = 0; i < part("RoofFire")->childCount(); ++i) shown += part("RoofFire")->child(i)->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    float flameSize(std::size_t i) { return part("RoofFire")->child(i)->transform().localScale().x; }
    const std::string& picture() { return house->getComponent<SpriteRenderer>()->sprite; }

    GameArena arena{"SoldierArena"};
    GameObject* house = nullptr;
};

TEST_F(HouseBurnLookTest, AStandingHouseShowsNoFireOrSmoke) {
    arena.t.seconds(5);
    EXPECT_FALSE(part("RoofFire")->activeInHierarchy());
    EXPECT_FALSE(part("Smoke")->activeInHierarchy());
    EXPECT_EQ(picture(), "house");
}

TEST_F(HouseBurnLookTest, FlamesSpreadAndGrowOverTheRoofThenTheRuinSmoulders) {
    // The later checks need room for one flame, then more than one but fewer than all, which a
    // roof with one or two flames could not satisfy.
    ASSERT_GE(part("RoofFire")->childCount(), 4u) << "flames over the whole roof, not one spot";
    house->getComponent<HouseManager>()->DestroyObjective();
    arena.t.frames(2);
    EXPECT_EQ(flamesShown(), 1) << "it catches in one place";
    EXPECT_TRUE(part("Smoke")->activeInHierarchy());
    const float first = flameSize(0);
    arena.t.seconds(1);
    EXPECT_GT(flameSize(0), first) << "and grows";
    EXPECT_GT(flamesShown(), 1);
    EXPECT_LT(flamesShown(), static_cast<int>(part("RoofFire")->childCount()));
    // 1 + 2.5 seconds, plus the two frames above, puts this just past 3.5 s, shortly before the
    // collapse.
    arena.t.seconds(2.5);
    EXPECT_EQ(flamesShown(), static_cast<int>(part("RoofFire")->childCount())) << "the whole roof burns before it falls in";
    EXPECT_EQ(picture(), "house") << "still standing at 3.5 s";
    EXPECT_FALSE(house->getComponent<HouseManager>()->ObjectiveDestroyed);
    // Crosses the 4 second mark: 3.5 + 0.6 = 4.1 s.
    arena.t.seconds(0.6);
    EXPECT_TRUE(house->getComponent<HouseManager>()->ObjectiveDestroyed) << "destroyed at 4 s as ever";
    EXPECT_EQ(picture(), "house_ruin");
    // Taken right after the collapse as the yardstick for the dying fire, which must end below
    // half of it but above 0.05.
    const float blazing = flameSize(0);
    arena.t.seconds(10);
    EXPECT_LT(flameSize(0), blazing * 0.5f) << "the fire dies down";
    EXPECT_GT(flameSize(0), 0.05f) << "to a smoulder that stays";
    EXPECT_TRUE(part("Smoke")->activeInHierarchy());
    const Vec2 collider = house->getComponent<BoxCollider2D>()->size;
    EXPECT_EQ(collider.x, 3.5f) << "the ruin stops bullets as the house did";
    EXPECT_EQ(collider.y, 2.9f);
}

}  // namespace

}  // namespace game
