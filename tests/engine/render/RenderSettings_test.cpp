/*
 * Checks that render components take their settings from a scene file, and that a sprite's drawn
 * colour combines its own colour with a tint set at run time. The first test depends on the
 * objects and values in the RenderSettings scene, so the two must change together.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

TEST(RenderSettings, EverySettingIsReadFromASceneFile) {
    registerRenderComponents();
    testing_support::TestEngine t;
    t->loadSceneNow("RenderSettings");

    auto* camera = t->find("Camera")->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.5f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_EQ(camera->backgroundColor, (Color{0.25f, 0.5f, 0.75f, 1}));

    GameObject* walker = t->find("Walker");
    auto* r = walker->getComponent<SpriteRenderer>();
    EXPECT_EQ(r->sprite, "halves");
    // 128 / 255 is about 0.502, so a rounded 0.5 would fail here.
    EXPECT_FLOAT_EQ(r->color.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(r->opacity(), 128.0f / 255);
    EXPECT_EQ(r->size, (Vec2{2, 0.5f}));
    EXPECT_EQ(r->sortingOrder, -3);
    EXPECT_TRUE(r->flipX);
    auto* a = walker->getComponent<SpriteAnimation>();
    EXPECT_EQ(a->frames, (std::vector<std::string>{"red_square", "green_square"}));
    EXPECT_FLOAT_EQ(a->framesPerSecond, 2.5f);
    EXPECT_FALSE(a->loop);
}

// The product goes channel by channel, alpha included: 0.8 * 0.5 = 0.4. The material factors are
// 0.5 and 1, which binary floats multiply without rounding, so exact comparison works.
TEST(RenderSettings, TheDrawnColourIsTheColourTimesTheMaterialColour) {
    registerRenderComponents();
    testing_support::TestEngine t;
    auto* r = t.scene().createObject("Sprite")->addComponent<SpriteRenderer>();
    r->color = {1, 0.5f, 0.25f, 0.8f};
    r->setMaterialColor({0.5f, 0.5f, 1, 0.5f});
    EXPECT_EQ(r->drawnColor(), (Color{0.5f, 0.25f, 0.25f, 0.4f}));
    // A clone starts from the scene's settings, without the run-time tint.
    GameObject* copy = t->instantiate(r->gameObject());
    EXPECT_EQ(copy->getComponent<SpriteRenderer>()->drawnColor(), r->color);
}

}  // namespace
