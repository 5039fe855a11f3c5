/*
 * Checks which sprites count as in view, and the events their objects get when that changes.
 * VisibilityFixture sets up an engine with the visibility system and one main camera; tests place
 * sprites, run frames, then read isVisible or the events a VisibilityProbe has collected. Changes
 * show only after a frame has run. Several tests also look into SpriteGrid, which files sprites
 * that have stood still for a while, to make sure that filing does not alter what is seen.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteGrid.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Writes down the visibility events its object gets.
class VisibilityProbe : public Component {
public:
    // Kept in the order of arrival and not cleared between steps, so expectations list the whole
    // history.
    std::vector<std::string> events;
    void onBecameVisible() override { events.push_back("visible"); }
    void onBecameInvisible() override { events.push_back("invisible"); }
};

// A camera at the origin that sees x in (-8.89, 8.89) and y in (-5, 5).
struct VisibilityFixture {
    testing_support::TestEngine t;

    // Each fixture registers the probe anew, so within one test run the registry meets the same
    // type and name repeatedly.
    VisibilityFixture() {
        registerRenderComponents();
        Registry::global().add<VisibilityProbe>("VisibilityProbe");
        t->addSystem<VisibilitySystem>(*t);
        GameObject* cam = t.scene().createObject("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>()->orthographicSize = 5;
    }

    // Adds the probe along with the renderer; events() reads it without a null check, so it fits
    // only sprites made here.
    SpriteRenderer* sprite(Vec3 position) {
        GameObject* o = t.scene().createObject("Sprite");
        o->transform().setPosition(position);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = "red_square";
        o->addComponent<VisibilityProbe>();
        return r;
    }

    static std::vector<std::string>& events(SpriteRenderer* r) { return r->getComponent<VisibilityProbe>()->events; }
};

using Events = std::vector<std::string>;

// Running three frames after each move shows that an event is not repeated while nothing changes.
// A sprite that starts out of view gets no "invisible" either.
TEST(Visibility, EnteringAndLeavingTheViewSendOneEventEach) {
    VisibilityFixture f;
    SpriteRenderer* r = f.sprite({20, 0});
    f.t.frames(3);
    EXPECT_EQ(f.events(r), Events{});
    EXPECT_FALSE(r->isVisible());
    r->transform().setPosition({3, 2});
    f.t.frames(3);
    EXPECT_EQ(f.events(r), Events{"visible"});
    EXPECT_TRUE(r->isVisible());
    r->transform().setPosition({0, -30});
    f.t.frames(3);
    EXPECT_EQ(f.events(r), (Events{"visible", "invisible"}));
    EXPECT_FALSE(r->isVisible());
}

// Still sprites are looked up by the grid's cells; however one is moved
// after it was filed, what the view sees must be what it would have seen.
enum class Move { Itself, Parent, NewParent, NewParentNoPose };

struct GridCase {
    const char* name;
    Move move;
};

class VisibilityOfFiledSprites : public ::testing::TestWithParam<GridCase> {};

// Each case files a sprite out of view at (40, 0), brings it into view in one way, lets it be
// filed again and then takes it out. A grid that missed the move would go on looking in the old
// cells, and the event would not come.
TEST_P(VisibilityOfFiledSprites, FollowEveryWayASpriteCanMove) {
    VisibilityFixture f;
    GameObject* holder = f.t.scene().createObject("Holder");
    holder->transform().setPosition({40, 0});
    GameObject* far = f.t.scene().createObject("Far");
    far->transform().setPosition({-3, 1});
    SpriteRenderer* r = f.sprite({40, 0});
    r->gameObject().setParent(holder);
    SpriteGrid& grid = SpriteGrid::of(*f.t);
    f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
    ASSERT_TRUE(grid.isFiled(*r)) << "stood still long enough";
    EXPECT_EQ(f.events(r), Events{});
    switch (GetParam().move) {
        case Move::Itself: r->transform().setPosition({2, 1}); break;
        case Move::Parent: holder->transform().setPosition({1, -1}); break;
        case Move::NewParent:
            // This call keeps the sprite's world place, so it takes the next line to bring it to
            // the new parent at (-3, 1).
            r->gameObject().setParent(far);
            r->transform().setLocalPosition({0, 0});
            break;
        case Move::NewParentNoPose:
            // Its local place kept: the new parent alone brings it into view.
            r->transform().setLocalPosition({0, 0});
            // Settled once more, so that the change of parent is the only move since it was filed.
            f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
            ASSERT_TRUE(grid.isFiled(*r));
            r->gameObject().setParent(far, false);
            break;
    }
    f.t.frames(1);
    EXPECT_EQ(f.events(r), Events{"visible"});
    EXPECT_FALSE(grid.isFiled(*r)) << "back on the list once moved";
    f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
    ASSERT_TRUE(grid.isFiled(*r)) << "filed again where it now stands";
    // Out of the view again, from where it was filed last.
    far->transform().setPosition({-60, 0});
    // Both possible parents go, as the sprite hangs from one or the other depending on the case.
    // Moved by itself to (2, 1) it has the local place (-38, 1) under the holder, and so ends at
    // (-98, 1).
    holder->transform().setPosition({-60, 0});
    f.t.frames(1);
    EXPECT_EQ(f.events(r), (Events{"visible", "invisible"}));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Visibility, VisibilityOfFiledSprites,
                         ::testing::Values(GridCase{"Itself", Move::Itself}, GridCase{"Parent", Move::Parent},
                                           GridCase{"NewParent", Move::NewParent}, GridCase{"NewParentNoPose", Move::NewParentNoPose}),
                         [](const auto& param) { return std::string(param.param.name); });

// The ground is 400 wide around x = 100, so it reaches from -100 to 300 and covers the view
// although its middle is far outside.
TEST(Visibility, SpritesOnABodyOrSpanningTheMapAreNeverFiledAndStillSeen) {
    VisibilityFixture f;
    registerPhysicsComponents();
    SpriteRenderer* carried = f.sprite({1, 1});
    carried->gameObject().addComponent<Rigidbody2D>();
    SpriteRenderer* ground = f.sprite({100, 0});
    ground->size = {400, 400};
    SpriteRenderer* gone = f.sprite({-2, -2});
    f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
    SpriteGrid& grid = SpriteGrid::of(*f.t);
    EXPECT_FALSE(grid.isFiled(*carried));
    EXPECT_FALSE(grid.isFiled(*ground));
    ASSERT_TRUE(grid.isFiled(*gone));
    EXPECT_TRUE(carried->isVisible());
    EXPECT_TRUE(ground->isVisible()) << "its middle far off, its edge in view";
    EXPECT_TRUE(gone->isVisible());
    // A handle turns false once its target is destroyed, where a plain pointer would dangle.
    Handle<SpriteRenderer> h = gone;
    f.t->destroy(&gone->gameObject());
    f.t.frames(2);
    EXPECT_FALSE(h);
    std::size_t seen = 0;
    SpriteRenderer::forEachOverlapping(*f.t, {{-100, -100}, {100, 100}}, [&](SpriteRenderer&) { ++seen; });
    EXPECT_EQ(seen, 2u) << "a destroyed sprite leaves its cells";
}

// Filed and still are separate states: a sprite too wide for the cells is in none of them, yet
// counts as still and must be found by look-ups.
TEST(Visibility, AStillSpriteTooWideForTheCellsIsStillUntilItMoves) {
    VisibilityFixture f;
    SpriteRenderer* ground = f.sprite({100, 0});
    ground->size = {400, 400};
    f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
    SpriteGrid& grid = SpriteGrid::of(*f.t);
    EXPECT_FALSE(grid.isFiled(*ground)) << "in no cell";
    ASSERT_TRUE(grid.isStill(*ground));
    std::size_t seen = 0;
    // Adds 1 only for the ground, so the total also shows that it is not reported twice.
    SpriteRenderer::forEachOverlapping(*f.t, {{-1, -1}, {1, 1}}, [&](SpriteRenderer& r) { seen += &r == ground; });
    EXPECT_EQ(seen, 1u) << "found by a look-up away from its middle";
    // One unit further its left edge is at -99, so it stays in view and only its stillness
    // changes.
    ground->transform().setPosition({101, 0, 0});
    f.t.frames(1);
    EXPECT_FALSE(grid.isStill(*ground)) << "moved";
    EXPECT_TRUE(ground->isVisible());
    f.t.frames(static_cast<int>(SpriteGrid::settleFrames) + 2);
    EXPECT_TRUE(grid.isStill(*ground)) << "still again where it now stands";
}

TEST(Visibility, ASpriteInViewFromTheStartIsReportedOnItsFirstFrame) {
    VisibilityFixture f;
    SpriteRenderer* r = f.sprite({0, 0});
    f.t.frames(1);
    EXPECT_EQ(f.events(r), Events{"visible"});
}

TEST(Visibility, DisablingTheRendererOrDeactivatingTheObjectLeavesTheView) {
    VisibilityFixture f;
    SpriteRenderer* r = f.sprite({0, 0});
    f.t.frames(1);
    r->setEnabled(false);
    f.t.frames(2);
    EXPECT_EQ(f.events(r), (Events{"visible", "invisible"}));
    r->setEnabled(true);
    // Back in view first, so that deactivating the object has something to end.
    f.t.frames(1);
    r->gameObject().setActive(false);
    f.t.frames(2);
    // The inactive object is still told, so it can stop what it does while seen.
    EXPECT_EQ(f.events(r), (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST(Visibility, WithoutAMainCameraNothingIsInView) {
    VisibilityFixture f;
    SpriteRenderer* r = f.sprite({0, 0});
    f.t.frames(1);
    // The fixture's camera is the only one, so the call does not return null here and nothing
    // replaces the camera afterwards.
    f.t->destroy(&Camera::main(*f.t)->gameObject());
    f.t.frames(2);
    EXPECT_EQ(f.events(r), (Events{"visible", "invisible"}));
}

TEST(Visibility, EveryComponentOfTheObjectIsToldAndAHandlerMayDestroyTheObject) {
    VisibilityFixture f;
    SpriteRenderer* r = f.sprite({0, 0});
    auto* second = r->gameObject().addComponent<VisibilityProbe>();
    f.t.frames(1);
    EXPECT_EQ(second->events, Events{"visible"});

    // One that destroys itself when it comes into view.
    struct SelfDestruct : Component {
        // Destroys the object from inside the event, while visibility changes are still being
        // told.
        void onBecameVisible() override { engine().destroy(&gameObject()); }
    };
    Registry::global().add<SelfDestruct>("VisibilitySelfDestruct");
    SpriteRenderer* doomed = f.sprite({1, 1});
    doomed->gameObject().addComponent<SelfDestruct>();
    Handle<GameObject> handle(&doomed->gameObject());
    f.t.frames(3);
    EXPECT_FALSE(handle);
}

struct BoundsCase {
    const char* what;
    Vec3 position;
    Vec2 size;
    float rotation;
    Vec3 scale;
    bool visible;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class VisibilityBounds : public ::testing::TestWithParam<BoundsCase> {};

// Size, rotation and scale are all set before the first frame, so the result is that of the
// finished box.
TEST_P(VisibilityBounds, TheSpritesTurnedAndScaledBoxDecides) {
    VisibilityFixture f;
    const BoundsCase& c = GetParam();
    SpriteRenderer* r = f.sprite(c.position);
    r->size = c.size;
    r->transform().setRotation(c.rotation);
    r->transform().setLocalScale(c.scale);
    f.t.frames(1);
    EXPECT_EQ(r->isVisible(), c.visible) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibilityBounds,
                         ::testing::Values(BoundsCase{"centre outside, edge inside", {9.3f, 0}, {1, 1}, 0, {1, 1, 1}, true},
                                           BoundsCase{"just beyond the edge", {9.5f, 0}, {1, 1}, 0, {1, 1, 1}, false},
                                           BoundsCase{"scale widens it into view", {9.5f, 0}, {1, 1}, 0, {2, 1, 1}, true},
                                           BoundsCase{"a negative scale is still a size", {9.5f, 0}, {1, 1}, 0, {-2, 1, 1}, true},
                                           BoundsCase{"long sprite lying along y stays out", {0, 7}, {6, 1}, 0, {1, 1, 1}, false},
                                           BoundsCase{"turned upright it reaches in", {0, 7}, {6, 1}, 90, {1, 1, 1}, true},
                                           BoundsCase{"thin sprite above the view", {0, 5.6f}, {2, 0.1f}, 0, {1, 1, 1}, false},
                                           BoundsCase{"turned by 45 degrees its box grows", {0, 5.6f}, {2, 0.1f}, 45, {1, 1, 1}, true},
                                           BoundsCase{"depth does not matter", {0, 0, 50}, {1, 1}, 0, {1, 1, 1}, true}));

// Sprites that come into view, or leave it, in the same frame are told in
// the order a walk of the scene meets them, whatever order they were made in.
TEST(Visibility, ChangesOfOneFrameAreToldInSceneOrder) {
    VisibilityFixture f;
    // Static because the member functions of a local struct cannot use the test's ordinary local
    // variables; it outlives the test, hence the clear before use.
    static std::vector<std::string> told;
    told.clear();
    struct Teller : Component {
        void onBecameVisible() override { told.push_back(gameObject().name() + " in"); }
        void onBecameInvisible() override { told.push_back(gameObject().name() + " out"); }
    };
    Registry::global().add<Teller>("VisibilityTeller");
    GameObject* group = f.t.scene().createObject("Group");
    group->transform().setPosition({40, 0});
    std::vector<GameObject*> made;
    for (const char* name : {"A", "B", "C", "D"}) {
        // A and B become children of Group, C and D roots.
        GameObject* o = f.t.scene().createObject(name, std::string(name) < "C" ? group : nullptr);
        o->transform().setLocalPosition({0, 0});
        o->addComponent<SpriteRenderer>()->sprite = "red_square";
        o->addComponent<Teller>();
        made.push_back(o);
    }
    // C and D have no parent to hold them at x = 40, so they are moved out of view before the
    // first frame.
    made[3]->transform().setPosition({40, 0});
    made[2]->transform().setPosition({40, 0});
    made[1]->setSiblingIndex(0);  // Group: B, A; then the roots C and D after Group
    made[3]->setSiblingIndex(0);  // roots: D, Group, C
    f.t.frames(1);
    EXPECT_TRUE(told.empty());
    // Moved in the order Group, C, D and made in the order A to D, so neither order can produce
    // the expected D, B, A, C by chance.
    group->transform().setPosition({0, 0});  // the children come along with their parent
    made[2]->transform().setPosition({1, 0});
    made[3]->transform().setPosition({-1, 0});
    f.t.frames(1);
    EXPECT_EQ(told, (Events{"D in", "B in", "A in", "C in"}));
    told.clear();
    group->transform().setPosition({0, 40});
    made[2]->transform().setPosition({0, 40});
    made[3]->transform().setPosition({0, 40});
    f.t.frames(1);
    EXPECT_EQ(told, (Events{"D out", "B out", "A out", "C out"}));
}

}  // namespace
