/*
 * Builds small fields out of physics boxes, surveys them into a NavGrid and checks the paths it
 * finds. The boxes have to be in place, and one physics step done, before the survey, since the
 * grid is a snapshot. Paths are checked by sampling points along their legs, so the tests do not
 * depend on the exact waypoints. The last test checks the lane geometry alone, without a field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/NavGrid.h"
#include "tests/support/PhysicsTest.h"

namespace game {

using engine::BodyType;
using engine::Vec2;

namespace {

// A field from -8 to 8 each way, split by a wall down x = 0 that spans it.
class NavGridField : public testing_support::PhysicsTest {
protected:
    // Neither object has a collider. They stretch the surveyed area to the field's corners without
    // blocking anything.
    NavGridField() {
        object("CornerLow", {-8, -8});
        object("CornerHigh", {8, 8});
    }

    // The wall, open between y = -1 and 1 when `gap`.
    void wall(bool gap) {
        // Each half is 10 high and centred 6 from the middle, so it covers 1 to 11 on its side.
        // The closed wall covers -11 to 11. Both reach past the field's edge at 8, which leaves no
        // way round the ends.
        if (gap) {
            box(object("WallNorth", {0, 6}), {1, 10});
            box(object("WallSouth", {0, -6}), {1, 10});
        } else {
            box(object("Wall", {0, 0}), {1, 22});
        }
        steps(1);
    }

    // No leg of the path crosses a blocked cell.
    static void expectWalkable(const NavGrid& grid, Vec2 from, const std::vector<Vec2>& path) {
        // The walk begins at the start point, so the leg to the first waypoint is checked as well.
        // Each leg is sampled at 21 points, ends included; a leg of 10 units is tested every half
        // unit.
        Vec2 a = from;
        for (Vec2 b : path) {
            for (int i = 0; i <= 20; ++i) {
                const float s = static_cast<float>(i) / 20;
                const Vec2 p = a + (b - a) * s;
                EXPECT_TRUE(grid.walkable(p)) << "(" << p.x << ", " << p.y << ") on the way to (" << b.x << ", " << b.y << ")";
            }
            a = b;
        }
    }
};

TEST_F(NavGridField, ThePathGoesThroughTheGapInTheWall) {
    wall(true);
    const NavGrid grid = NavGrid::survey(*t, 0.45f);
    EXPECT_FALSE(grid.walkable({0, 4}));
    EXPECT_TRUE(grid.walkable({0, 0}));
    const std::vector<Vec2> path = grid.path({-5, 5}, {5, 5});
    ASSERT_FALSE(path.empty());
    // The path may end a little beside the goal, so the test asks for nearness and not for the
    // exact point.
    EXPECT_LT((path.back() - Vec2{5, 5}).length(), 1.0f);
    const bool throughGap = std::any_of(path.begin(), path.end(), [](Vec2 p) { return std::abs(p.x) < 1.5f && std::abs(p.y) < 1; });
    EXPECT_TRUE(throughGap);
    expectWalkable(grid, {-5, 5}, path);
    EXPECT_LT(path.size(), 8u) << "straight stretches are walked in one leg";
}

TEST_F(NavGridField, NoPathLeadsThroughAClosedWall) {
    wall(false);
    // A goal that cannot be reached gives an empty path, not one that leads part of the way.
    EXPECT_TRUE(NavGrid::survey(*t, 0.45f).path({-5, 5}, {5, 5}).empty());
}

TEST_F(NavGridField, AGoalInsideAHouseEndsBesideIt) {
    box(object("House", {5, 5}), {2, 2});
    steps(1);
    const NavGrid grid = NavGrid::survey(*t, 0.45f);
    // The goal is the middle of the house, which covers 4 to 6 each way. The path must end on open
    // ground outside it, yet within 2.5 of the middle.
    const std::vector<Vec2> path = grid.path({-5, -5}, {5, 5});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(grid.walkable(path.back()));
    EXPECT_LT((path.back() - Vec2{5, 5}).length(), 2.5f);
}

TEST_F(NavGridField, MovingBodiesAndTriggersAreNoObstacles) {
    engine::GameObject* tank = object("Tank", {3, 3});
    rigidbody(tank, BodyType::Dynamic);
    box(tank, {2, 2});
    box(object("Zone", {-3, -3}), {2, 2}, true);
    // The stone has the same size as the other two but neither a moving body nor a trigger, so it
    // shows that the survey does see such a box.
    box(object("Stone", {3, -3}), {2, 2});
    steps(1);
    const NavGrid grid = NavGrid::survey(*t, 0.45f);
    EXPECT_TRUE(grid.walkable({3, 3}));
    EXPECT_TRUE(grid.walkable({-3, -3}));
    EXPECT_FALSE(grid.walkable({3, -3}));
}

TEST_F(NavGridField, APathGoesRoundALineOfFireWhenTheWayRoundIsShort) {
    // A machine gun at the top fires down x = 0 as far as y = -4; the way from
    // left to right goes round its end, below it.
    const NavGrid grid = NavGrid::survey(*t, 0.45f);
    // The straight way at y = 2 would cross the lane. With its half width of 1.3 the lane ends at
    // y = -5.3, which leaves about 2.7 units of free field below it.
    const std::vector<NavGrid::Lane> fire{{{0, 8}, {0, -4}, 1.3f}};
    const std::vector<Vec2> path = grid.path({-5, 2}, {5, 2}, fire);
    ASSERT_FALSE(path.empty());
    expectWalkable(grid, {-5, 2}, path);
    Vec2 a{-5, 2};
    for (Vec2 b : path) {
        for (int i = 0; i <= 40; ++i) {
            const Vec2 p = a + (b - a) * (static_cast<float>(i) / 40);
            EXPECT_EQ(NavGrid::lanesAt(p, fire), 0) << "(" << p.x << ", " << p.y << ") is in the line of fire";
        }
        a = b;
    }
    EXPECT_LT((path.back() - Vec2{5, 2}).length(), 1.0f);
}

TEST_F(NavGridField, ALineOfFireAcrossTheWholeFieldIsCrossedRatherThanNoWayFound) {
    const NavGrid grid = NavGrid::survey(*t, 0.45f);
    // This lane runs past both edges of the field, so every way crosses it. A lane makes a way
    // less welcome but does not block it as a wall does.
    const std::vector<Vec2> path = grid.path({-5, 2}, {5, 2}, {{{0, 20}, {0, -20}, 1.3f}});
    ASSERT_FALSE(path.empty());
    EXPECT_LT((path.back() - Vec2{5, 2}).length(), 1.0f);
}

TEST(NavGridLane, APointIsInALaneWithinItsHalfWidthOfTheSegment) {
    // The lane has round ends, since the distance to the segment counts: (10.5, 0.5) is about 0.71
    // from the end and inside, (11, 1) is about 1.41 away and outside.
    const NavGrid::Lane lane{{0, 0}, {10, 0}, 1};
    const struct {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{5, 0}, true},      {{5, 0.9f}, true},     {{5, -1.1f}, false}, {{0, 0}, true},  {{-0.9f, 0}, true},
        {{-1.1f, 0}, false}, {{10.5f, 0.5f}, true}, {{11, 1}, false},    {{5, 3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(NavGrid::inLane(c.point, lane), c.inside) << "(" << c.point.x << ", " << c.point.y << ")";
    EXPECT_EQ(NavGrid::lanesAt({5, 0}, {lane, {{5, -5}, {5, 5}, 1}}), 2) << "where two lanes cross";
}

}  // namespace

}  // namespace game
