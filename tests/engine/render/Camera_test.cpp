/*
 * Checks how a camera maps screen pixels to world points and back, and which camera Camera::main
 * picks. Each test registers the render components first, then builds its own TestEngine and puts
 * cameras into its scene with addCamera, so one test's cameras do not reach the next. The expected
 * numbers rest on one scale: on a 1280 x 720 screen a unit is 720 / (2 * orthographicSize) pixels,
 * with y growing downwards on the screen and upwards in the world.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// The default tag is the one Camera::main prefers; tests of the fallback pass "Untagged" instead.
Camera* addCamera(testing_support::TestEngine& t, Vec3 position, float size, const char* tag = "MainCamera") {
    GameObject* o = t.scene().createObject("Camera");
    o->setTag(tag);
    o->transform().setPosition(position);
    auto* c = o->addComponent<Camera>();
    c->orthographicSize = size;
    return c;
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct ScreenCase {
    Vec3 camera;
    float size;
    Vec3 screen;  // z: distance in front of the camera
    Vec3 world;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; without it a failing case is printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << "screen (" << c.screen.x << ", " << c.screen.y << ", " << c.screen.z << ") with the camera at (" << c.camera.x << ", "
        << c.camera.y << ", " << c.camera.z << "), size " << c.size;
}

class CameraMapping : public ::testing::TestWithParam<ScreenCase> {};

// The way back yields a Vec2, so the depth is not recovered and only x and y are compared, to a
// hundredth of a pixel.
TEST_P(CameraMapping, ScreenToWorldAndBack) {
    registerRenderComponents();
    testing_support::TestEngine t;
    const ScreenCase& c = GetParam();
    Camera* camera = addCamera(t, c.camera, c.size);
    const Vec3 world = camera->screenToWorldPoint(c.screen);
    expectNear(world, c.world);
    const Vec2 back = camera->worldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// Half the view's width is the size times this: size 7 gives 7 * 16 / 9 = 12.44 units to each
// side.
constexpr float aspect = 1280.0f / 720.0f;

INSTANTIATE_TEST_SUITE_P(Cases, CameraMapping,
                         ::testing::Values(
                             // The screen's centre is straight in front of the camera.
                             ScreenCase{{0, 0, -10}, 7, {640, 360, 10}, {0, 0, 0}},
                             // Top left: y is up in the world and down on the screen.
                             ScreenCase{{0, 0, -10}, 7, {0, 0, 10}, {-7 * aspect, 7, 0}},
                             ScreenCase{{0, 0, -10}, 7, {1280, 720, 0.3f}, {7 * aspect, -7, -9.7f}},
                             // A moved camera with another size: 72 pixels per unit.
                             ScreenCase{{3, -2, -10}, 5, {960, 180, 4}, {3 + 320.0f / 72, -2 + 180.0f / 72, -6}},
                             ScreenCase{{-40, 12.5f, 2}, 1, {100, 700, 0}, {-40 - 540.0f / 360, 12.5f - 340.0f / 360, 2}}));

// At 72 pixels per unit, pixel (1000, 100) lies 360 right of and 260 above the centre, so the ray
// starts at x = 4 + 5 and y = 1 + 3.61. Its z is -10 + 0.5, the near plane, which leaves 9.5 units
// to depth 0, while screenToWorldPoint counts 10 from the camera itself.
TEST(Camera, RayStartsOnTheNearPlaneAndLooksIntoTheScene) {
    registerRenderComponents();
    testing_support::TestEngine t;
    Camera* camera = addCamera(t, {4, 1, -10}, 5);
    camera->nearClipPlane = 0.5f;
    const Ray ray = camera->screenPointToRay({1000, 100});
    expectNear(ray.origin, {4 + 360.0f / 72, 1 + 260.0f / 72, -9.5f});
    expectNear(ray.direction, {0, 0, 1});
    // Following it to depth 0 hits the same x-y point.
    expectNear(ray.pointAt(9.5f), camera->screenToWorldPoint({1000, 100, 10}));
}

// Size 4.5 gives 720 / 9 = 80 pixels per unit, and 640 / 80 = 8 units to each side.
TEST(Camera, ViewCoversTheScreenAroundTheCamera) {
    registerRenderComponents();
    testing_support::TestEngine t;
    Camera* camera = addCamera(t, {10, -3, -10}, 4.5f);
    const WorldRect view = camera->viewRect();
    expectNear(view.min, {10 - 8, -7.5f, 0});
    expectNear(view.max, {10 + 8, 1.5f, 0});
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 80);
}

// The world keeps its scale on every screen shape: a wider screen shows more
// of it left and right, a taller one more above and below.
TEST(Camera, OtherScreenShapesShowMoreWorldAtTheSameScale) {
    registerRenderComponents();
    struct Case {
        Vec2 screen;
        Vec2 halfExtent;
    };
    // Both screens keep 72 pixels per unit at size 5. On the 1280 x 960 one the half height is
    // therefore 480 / 72 = 6.67, more than orthographicSize, so that size must not be taken for
    // the half height on every screen.
    for (const Case& c : {Case{{1600, 720}, {800.0f / 72, 5}}, Case{{1280, 960}, {640.0f / 72, 480.0f / 72}}}) {
        testing_support::TestEngine t;
        t->screen().setSize(c.screen);
        Camera* camera = addCamera(t, {0, 0, -10}, 5);
        EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 72);
        EXPECT_NEAR(camera->halfExtent().x, c.halfExtent.x, 1e-4f);
        EXPECT_NEAR(camera->halfExtent().y, c.halfExtent.y, 1e-4f);
        // The screen's corners are the view's corners.
        expectNear(camera->screenToWorldPoint({c.screen.x, 0, 10}), {c.halfExtent.x, c.halfExtent.y, 0});
        const Vec2 centre = camera->worldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-3f);
        EXPECT_NEAR(centre.y, c.screen.y / 2, 1e-3f);
    }
}

TEST(Camera, MainPrefersAnActiveEnabledTaggedCamera) {
    registerRenderComponents();
    testing_support::TestEngine t;
    EXPECT_EQ(Camera::main(*t), nullptr);
    Camera* plain = addCamera(t, {}, 5, "Untagged");
    EXPECT_EQ(Camera::main(*t), plain) << "without a tagged camera the first active one serves";
    Camera* tagged = addCamera(t, {}, 5);
    EXPECT_EQ(Camera::main(*t), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(*t), plain);
    tagged->setEnabled(true);
    // Enabled again, but on an inactive object: either switch alone rules a camera out.
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(*t), plain);
    plain->setEnabled(false);
    EXPECT_EQ(Camera::main(*t), nullptr);
}

// The tag outranks the place: the kept camera wins while it is tagged, and the scene's own wins
// once neither is.
TEST(Camera, MainFindsATaggedCameraKeptAcrossLoadsBeforeAnUntaggedOneInTheScene) {
    registerRenderComponents();
    testing_support::TestEngine t;
    Camera* plain = addCamera(t, {}, 5, "Untagged");
    Camera* kept = addCamera(t, {}, 5);
    t->keepAcrossLoads(&kept->gameObject());
    EXPECT_EQ(Camera::main(*t), kept);
    kept->gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(*t), plain) << "the active scene comes first";
}

}  // namespace
