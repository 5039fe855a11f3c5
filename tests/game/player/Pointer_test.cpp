/*
 * Moves and presses a mouse pointer in the AimCameraFixture scene and checks what happens to its
 * crate. One test follows a drag through hover, grab, move and release by the crate's position and
 * tint. The other clicks on the crate and on empty ground and reads the log and the body's
 * velocity.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Log.h"
#include "game/player/DragTransform.h"
#include "tests/support/GameTestEngine.h"

using namespace engine;
using testing_support::GameTestEngine;

namespace {

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("AimCameraFixture");
        t.frames(1);
        crate = t->find("Crate");
    }
    // Goes through the main camera, so the tests can name world points and need not know its size
    // or position.
    Vec2 screenOf(Vec3 world) { return Camera::main(*t)->worldToScreenPoint(world); }

    GameTestEngine t;
    GameObject* crate = nullptr;
};

// The pointer over the crate's collider tints it; pressed there, it drags the
// crate by the point where it took hold; lifted and gone, the crate stays.
TEST_F(PointerTest, DragTintsTheCrateAndKeepsTheGrabOffset) {
    auto* sprite = crate->getComponent<SpriteRenderer>();
    // The grab point is 0.3 right of and 0.3 above the crate's centre at (4, 2). Keeping that
    // offset, a pointer at (6.3, -1.7) must put the crate at (6, -2).
    const Vec2 grab = screenOf({4.3f, 2.3f, 0});
    t.frameWith([&](Input& in) { in.movePointer(grab); });
    EXPECT_EQ(sprite->materialColor(), (Color{0, 0, 1, 1}));

    t.frameWith([&](Input& in) { in.pressPointer(0); });
    t.frames(1);
    EXPECT_NEAR(crate->transform().position().x, 4, 1e-3) << "no jump to the pointer";
    EXPECT_NEAR(crate->transform().position().y, 2, 1e-3);

    t.frameWith([&](Input& in) { in.movePointer(screenOf({6.3f, -1.7f, 0})); });
    EXPECT_NEAR(crate->transform().position().x, 6, 1e-3);
    EXPECT_NEAR(crate->transform().position().y, -2, 1e-3);
    EXPECT_NEAR(crate->transform().position().z, 0, 1e-3);

    t.frameWith([&](Input& in) { in.releasePointer(0); });
    t.frameWith([&](Input& in) { in.movePointer(screenOf({-6, -6, 0})); });
    EXPECT_NEAR(crate->transform().position().x, 6, 1e-3) << "released";
    EXPECT_EQ(sprite->materialColor(), (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1})) << "the pointer left it";
}

TEST_F(PointerTest, ProbeNamesTheBodyUnderAClickAndPushesItUp) {
    LogCapture log;
    const Vec2 at = screenOf({4, 2, 0});
    t.frameWith([&](Input& in) {
        in.movePointer(at);
        in.pressPointer(0);
    });
    EXPECT_TRUE(log.contains(LogLevel::Info, "Crate"));
    // The push is read from the body after further frames, which gives the physics time to act on
    // it.
    t.frames(2);
    EXPECT_GT(crate->getComponent<Rigidbody2D>()->velocity().y, 0);
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().x, 0, 1e-6);

    log.clear();
    t.frameWith([&](Input& in) {
        // The button is still down from the first click; releasing it first makes the press on
        // empty ground a new click.
        in.releasePointer(0);
        in.movePointer(screenOf({-6, -6, 0}));
        in.pressPointer(0);
    });
    for (const LogLine& line : log.lines()) {
        // rfind from position 0 tests for a prefix. Lines from the drag code may appear, but a
        // line of any other kind means the probe hit something.
        EXPECT_EQ(line.text.rfind("DragTransform:", 0), 0u) << "nothing there for the probe: " << line.text;
    }
}

}  // namespace
