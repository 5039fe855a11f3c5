/*
 * Checks that a polygon collider's corners reach the physics world as the shape they describe, and
 * which corner lists are accepted. The world tests change the wall or its points, run one step so
 * that the shape is rebuilt, and measure it with the same ray. The corner tests call the static
 * isConvex() directly and need no engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/services/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace physics_test {
namespace {

using engine::Vec2;

// A triangle wall at (5, 0), probed by a ray along y = -0.5 from x = 0,
// which meets its left side.
class PolygonColliderTest : public PhysicsTest {
protected:
    // The step puts the triangle into the world, so each test starts from a shape that already
    // exists.
    PolygonColliderTest() {
        wall = object("Wall", {5, 0});
        polygon = wall->addComponent<engine::PolygonCollider2D>();
        polygon->points = {{-1, -1}, {1, -1}, {0, 1}};
        steps(1);
    }
    // Empty when the ray meets nothing. Tests that expect a hit turn that into -1, which fails the
    // comparison instead of reading an empty value.
    std::optional<float> hitDistance() {
        std::optional<engine::RaycastHit> hit = physics.raycast({0, -0.5f}, {1, 0}, 20);
        if (!hit) return std::nullopt;
        return hit->distance;
    }
    engine::GameObject* wall;
    engine::PolygonCollider2D* polygon;
};

TEST_F(PolygonColliderTest, TheShapeTurnsAndScalesWithItsObject) {
    // The left side runs from (4, -1) to (5, 1). At y = -0.5 it is a quarter of the way up, at x =
    // 4.25.
    EXPECT_NEAR(hitDistance().value_or(-1), 4.25f, 1e-3f);
    wall->transform().setLocalRotation(180);  // the apex now points down
    steps(1);
    // Now the left side runs from (5, -1) to (4, 1), and a quarter of the way up is x = 4.75.
    EXPECT_NEAR(hitDistance().value_or(-1), 4.75f, 1e-3f);
}

TEST_F(PolygonColliderTest, ScaleIsReadWhenTheShapeJoinsTheWorld) {
    engine::GameObject* big = object("Big", {5, 0});
    big->transform().setLocalScale({2, 2, 1});
    auto* shape = big->addComponent<engine::PolygonCollider2D>();
    shape->points = {{-1, -1}, {1, -1}, {0, 1}};
    // Takes the first triangle out of the ray's way, so that only the big one can answer.
    wall->setActive(false);
    steps(1);
    // Doubled, the left side runs from (3, -2) to (5, 2); at y = -0.5 that is x = 3.75.
    EXPECT_NEAR(hitDistance().value_or(-1), 3.75f, 1e-3f);
}

TEST_F(PolygonColliderTest, CornersChangedAtRunTimeRebuildTheShape) {
    polygon->points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    steps(1);
    EXPECT_NEAR(hitDistance().value_or(-1), 4, 1e-3f);
}

TEST_F(PolygonColliderTest, CornersOfNoConvexPolygonAreLoggedAndPushNothing) {
    engine::LogCapture log;
    polygon->points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};  // crossed like a bow tie
    steps(1);
    // The triangle from before must be gone as well, not kept in place of the bad corners.
    EXPECT_FALSE(hitDistance().has_value());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "'Wall': PolygonCollider2D.points make no convex polygon of 3 to 8 corners; the shape is left out"));
}

struct CornerCase {
    std::string name;
    std::vector<Vec2> corners;
    bool convex;
};

class PolygonCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(PolygonCorners, AreConvexOnlyWhenEveryCornerTurnsTheSameWay) {
    EXPECT_EQ(engine::PolygonCollider2D::isConvex(GetParam().corners), GetParam().convex);
}

// Either winding is accepted. The pentagram turns the same way at each corner but goes round
// twice, so comparing the turns alone would let it through. Corners in a line and a corner used
// twice are refused too.
INSTANTIATE_TEST_SUITE_P(
    Physics, PolygonCorners,
    ::testing::Values(CornerCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
                      CornerCase{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
                      CornerCase{"Octagon", {{2, 0}, {3, 0}, {5, 2}, {5, 3}, {3, 5}, {2, 5}, {0, 3}, {0, 2}}, true},
                      CornerCase{"TwoCorners", {{0, 0}, {1, 0}}, false},
                      CornerCase{"NineCorners", {{2, 0}, {3, 0}, {4, 1}, {5, 2}, {5, 3}, {3, 5}, {2, 5}, {0, 3}, {0, 2}}, false},
                      CornerCase{"Dent", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
                      CornerCase{"ThreeInALine", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false},
                      CornerCase{"Pentagram", {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}, false},
                      CornerCase{"NoArea", {{0, 0}, {1, 0}, {0, 0}}, false}),
    CaseName());

}  // namespace
}  // namespace physics_test
