/*
 * Asks the physics world what a ray or a point meets, and checks the answers against shapes at
 * known places. The fixture lays out an enemy, a wall and a trigger zone along the x axis and runs
 * one step; the tests then query through layer masks, where each layer is one bit. Switching an
 * object or collider and changing a layer must show in the next query, while new sizes and
 * positions wait for the next step. Some tests repeat queries to check that colliders kept from an
 * earlier ray do not give stale answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/Content.h"
#include "engine/services/Log.h"
#include "tests/support/PhysicsTest.h"

namespace physics_test {
namespace {

using testing_support::PhysicsTest;

using engine::GameObject;
using engine::Vec2;

// Along the x axis: an enemy circle, a wall and a trigger zone, each on a layer of its own.
class PhysicsQueries : public PhysicsTest {
protected:
    PhysicsQueries() {
        enemy = object("Enemy", {3, 0});
        enemy->setLayer(t->content().layerIndex("Enemy"));
        circle(enemy, 0.5f);
        // Keeps the layer it was created with, which the ray cases address as "Default".
        GameObject* wall = object("Wall", {5, 0});
        box(wall, {1, 4});
        GameObject* zone = object("Zone", {8, 0});
        zone->setLayer(t->content().layerIndex("Friend"));
        box(zone, {1, 4}, true);
        // Sizes set after adding a collider take shape at the next step.
        steps(1);
    }

    // Joins the bits of the named layers. An empty list means every layer here, not a mask of 0,
    // which would find nothing.
    unsigned maskOf(const std::vector<std::string>& layers) const {
        if (layers.empty()) return ~0u;
        unsigned mask = 0;
        for (const std::string& layer : layers) mask |= physics.maskFromNames({layer});
        return mask;
    }
    // Looks 20 units far, enough to pass all three shapes from the origin. A miss gives an empty
    // name, so hits and misses can be compared in the same way.
    std::string nameHit(Vec2 origin, Vec2 direction, unsigned mask = ~0u) const {
        std::optional<engine::RaycastHit> hit = physics.raycast(origin, direction, 20, mask);
        return hit ? hit->collider->gameObject().name() : "";
    }

    GameObject* enemy = nullptr;
};

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float length;
    std::vector<std::string> layers;  // none: every layer
    const char* hit;                  // empty: nothing
    // From the origin to the hit in world units, whatever the length of `direction`. Not read when
    // `hit` is empty.
    float distance;
    Vec2 point;
    Vec2 normal;
};

// A ray after layers with a few colliders tests them one by one; after
// crowded layers it walks Box2D's tree. Each case runs both ways: once as
// set up, once with a crowd on every layer far off the rays.
class PhysicsRaycast : public PhysicsQueries, public ::testing::WithParamInterface<std::tuple<RayCase, bool>> {
protected:
    // Puts 20 circles on each of five layers at y = 50. The longest rays are 20 units and start
    // near the x axis, so the crowd can change how the search is done but not what it finds.
    void crowd() {
        for (const char* layer : {"Default", "Enemy", "Friend", "Player", "UI"}) {
            for (int k = 0; k < 20; ++k) {
                GameObject* o = object(std::string("Crowd") + layer, {static_cast<float>(k) * 2, 50});
                o->setLayer(t->content().layerIndex(layer));
                circle(o, 0.5f);
            }
        }
        // Brings the positions and sizes of the crowd into the world before the ray is cast.
        steps(1);
    }
};

TEST_P(PhysicsRaycast, FindsTheNearestShapeWithinLengthAndMask) {
    const RayCase& c = std::get<0>(GetParam());
    if (std::get<1>(GetParam())) crowd();
    std::optional<engine::RaycastHit> hit = physics.raycast(c.origin, c.direction, c.length, maskOf(c.layers));
    if (std::string(c.hit).empty()) {
        // The streamed name is evaluated only when the check fails, and then there is a hit to
        // read it from.
        EXPECT_FALSE(hit.has_value()) << hit->collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
}

// The enemy spans x 2.5 to 3.5 and the wall 4.5 to 5.5, so a ray of 2.4 from the origin stops
// short of both. From inside the enemy at x = 3 the wall is 1.5 away. Near 1e6 neighbouring floats
// are 0.0625 apart, so adding 0.001 gives the origin again and the ray has no extent. With the two
// kinds of run, the 14 rays make 28 tests.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycast,
    ::testing::Combine(
        ::testing::Values(RayCase{"Nearest", {0, 0}, {1, 0}, 20, {}, "Enemy", 2.5f, {2.5f, 0}, {-1, 0}},
                          RayCase{"MaskSkipsTheNearer", {0, 0}, {1, 0}, 20, {"Default"}, "Wall", 4.5f, {4.5f, 0}, {-1, 0}},
                          RayCase{"TriggersAreHit", {0, 0}, {1, 0}, 20, {"Friend"}, "Zone", 7.5f, {7.5f, 0}, {-1, 0}},
                          RayCase{"TwoLayers", {0, 0}, {1, 0}, 20, {"Friend", "Default"}, "Wall", 4.5f, {4.5f, 0}, {-1, 0}},
                          RayCase{"MaskWithNothingOnIt", {0, 0}, {1, 0}, 20, {"Player", "UI"}, "", 0, {}, {}},
                          RayCase{"TooShort", {0, 0}, {1, 0}, 2.4f, {}, "", 0, {}, {}},
                          RayCase{"ZeroLength", {0, 0}, {1, 0}, 0, {}, "", 0, {}, {}},
                          RayCase{"LengthInWorldUnitsNotDirectionLengths", {0, 0}, {4, 0}, 3, {}, "Enemy", 2.5f, {2.5f, 0}, {-1, 0}},
                          RayCase{"AwayFromEverything", {0, 0}, {-1, 0}, 20, {}, "", 0, {}, {}},
                          RayCase{"StartingInsideAShapeSkipsIt", {3, 0}, {1, 0}, 20, {}, "Wall", 1.5f, {4.5f, 0}, {-1, 0}},
                          RayCase{"FromBelow", {5, -5}, {0, 1}, 20, {}, "Wall", 3, {5, -2}, {0, -1}},
                          // Rays Box2D cannot take: they find nothing.
                          RayCase{"NaNDirection", {0, 0}, {std::nanf(""), 1}, 20, {}, "", 0, {}, {}},
                          RayCase{"InfiniteOrigin", {-std::numeric_limits<float>::infinity(), 0}, {1, 0}, 20, {}, "", 0, {}, {}},
                          RayCase{"TooShortToLeaveItsOriginInFloats", {1e6f, 0}, {1, 0}, 1e-3f, {}, "", 0, {}, {}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<RayCase, bool>>& run) {
        // The suffix keeps the two runs of a ray apart, as test names must be unique.
        return std::string(std::get<0>(run.param).name) + (std::get<1>(run.param) ? "_Crowded" : "_Few");
    });

TEST_F(PhysicsQueries, OverlapPointHonoursTheMask) {
    auto nameAt = [&](Vec2 p, unsigned mask) {
        // Null when no collider on the mask covers the point, which becomes an empty name.
        engine::Collider2D* c = physics.overlapPoint(p, mask);
        return c ? c->gameObject().name() : std::string();
    };
    EXPECT_EQ(nameAt({5, 1.5f}, ~0u), "Wall");
    // About 0.28 from the enemy's centre, within its radius of 0.5.
    EXPECT_EQ(nameAt({3.2f, 0.2f}, ~0u), "Enemy");
    EXPECT_EQ(nameAt({8, 0}, ~0u), "Zone");
    EXPECT_EQ(nameAt({5, 1.5f}, physics.maskFromNames({"Enemy"})), "");
    EXPECT_EQ(nameAt({1, 1}, ~0u), "");
}

TEST_F(PhysicsQueries, SwitchedOffCollidersAreOutOfTheWorldUntilSwitchedOn) {
    auto* collider = enemy->getComponent<engine::Collider2D>();
    // No step runs anywhere in this test: a ray cast right after a switch must already see it,
    // both for the collider alone and for the whole object.
    collider->setEnabled(false);
    EXPECT_EQ(nameHit({0, 0}, {1, 0}), "Wall");
    collider->setEnabled(true);
    EXPECT_EQ(nameHit({0, 0}, {1, 0}), "Enemy");
    enemy->setActive(false);
    EXPECT_EQ(nameHit({0, 0}, {1, 0}), "Wall");
    enemy->setActive(true);
    EXPECT_EQ(nameHit({0, 0}, {1, 0}), "Enemy");
}

TEST_F(PhysicsQueries, AnObjectThatChangesLayerIsFoundOnItsNewLayerAtOnce) {
    const unsigned friends = physics.maskFromNames({"Friend"});
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, friends)->collider->gameObject().name(), "Zone");
    // Brings the enemy, 2.5 away, in front of the zone at 7.5 for rays after this layer. Moving it
    // back below must uncover the zone again.
    enemy->setLayer(t->content().layerIndex("Friend"));
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, friends)->collider->gameObject().name(), "Enemy");
    enemy->setLayer(t->content().layerIndex("Enemy"));
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, friends)->collider->gameObject().name(), "Zone");
    // A collider added on the layer counts from the moment it is there.
    GameObject* near = object("Near", {1.5f, 0});
    near->setLayer(t->content().layerIndex("Friend"));
    circle(near, 0.25f);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, friends)->collider->gameObject().name(), "Near");
    t->destroy(near);
    // Unlike a change of layer, the destruction is given a step before the ray is cast again.
    steps(1);
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 20, friends)->collider->gameObject().name(), "Zone");
}

// The colliders found for a mask are kept for the next ray; a ray after other layers finds its own.
TEST_F(PhysicsQueries, RaysAfterDifferentMasksInTurnFindTheirOwnLayers) {
    const unsigned enemies = maskOf({"Enemy"});
    const unsigned friends = maskOf({"Friend"});
    // The second round asks for masks that have been used before, so colliders kept from the wrong
    // mask would show up as a wrong name.
    for (int round = 0; round < 2; ++round) {
        // With both layers in the mask the nearer enemy wins. A mask of 0 finds nothing.
        for (const auto& [mask, name] : {std::pair{enemies, "Enemy"}, {friends, "Zone"}, {enemies | friends, "Enemy"}, {0u, ""}}) {
            EXPECT_EQ(nameHit({0, 0}, {1, 0}, mask), name) << "round " << round << ", mask " << mask;
        }
    }
}

TEST_F(PhysicsQueries, ChangedSettingsAndTransformsReachTheWorldAtTheNextStep) {
    auto* collider = enemy->getComponent<engine::CircleCollider2D>();
    // Both changes are needed for the result: the ray at y = 3 meets the moved circle at 3 - 1 =
    // 2, where the old radius would give 2.5.
    collider->radius = 1;
    enemy->transform().setPosition({3, 3});
    steps(1);
    std::optional<engine::RaycastHit> hit = physics.raycast({0, 3}, {1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Enemy");
    EXPECT_NEAR(hit->distance, 2, 1e-3f);
}

TEST_F(PhysicsQueries, UnknownLayerNamesAreReportedAndAddNothing) {
    engine::LogCapture capture;
    // The unknown name must leave the mask at the enemy's bit alone; its index of -1 is no valid
    // shift.
    EXPECT_EQ(physics.maskFromNames({"Enemy", "Enemies"}), 1u << t->content().layerIndex("Enemy"));
    EXPECT_EQ(physics.layerIndex("Enemies"), -1);
    // One report from each of the two calls above.
    EXPECT_EQ(capture.count(engine::LogLevel::Error, "unknown layer 'Enemies' (the layers are listed in project.json)"), 2);
}

}  // namespace
}  // namespace physics_test
