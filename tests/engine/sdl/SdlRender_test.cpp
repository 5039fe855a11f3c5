#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>

#include "engine/content/Content.h"
#include "engine/render/SpriteHole.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlSpriteCache.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace sdl_test;

namespace {

using SdlRender = SdlFixture;

TEST_F(SdlRender, TheFixtureSceneShowsItsRedSquareInTheMiddleOnTheCamerasBackground) {
    (*t)->loadSceneNow("SpriteSquare");
    const Frame f = frame();
    EXPECT_EQ(f.width, 1280);
    EXPECT_EQ(f.height, 720);
    // A 2x2 square at 72 pixels per unit: 144 pixels around the centre.
    EXPECT_TRUE(looksLike(f.at(640, 360), red));
    EXPECT_TRUE(looksLike(f.at(640 - 68, 360 - 68), red));
    EXPECT_TRUE(looksLike(f.at(640 + 68, 360 + 68), red));
    EXPECT_TRUE(looksLike(f.at(640 - 78, 360), blue));
    EXPECT_TRUE(looksLike(f.at(640, 360 + 78), blue));
    EXPECT_TRUE(looksLike(f.at(5, 5), blue));
    EXPECT_TRUE(looksLike(f.at(1275, 715), blue));
}

TEST_F(SdlRender, SpritesFollowTheCameraAndTheirScale) {
    Camera* cam = camera();
    cam->transform().setPosition({-3, 1, -10});
    SpriteRenderer* r = sprite("red_square", {0, 0});
    r->transform().setLocalScale({2, 0.5f, 1});
    const Frame f = frame();
    // (0, 0) is 3 units right of and 1 below the camera; the sprite is 4 by 1
    // units.
    const float cx = 640 + 3 * 72;
    const float cy = 360 + 72;
    EXPECT_TRUE(looksLike(f.at(cx + 140, cy), red));
    EXPECT_TRUE(looksLike(f.at(cx + 150, cy), blue));
    EXPECT_TRUE(looksLike(f.at(cx, cy + 30), red));
    EXPECT_TRUE(looksLike(f.at(cx, cy + 40), blue));
}

TEST_F(SdlRender, HigherSortingOrderDrawsOnTopAndEqualOrdersInCreationOrder) {
    camera();
    SpriteRenderer* first = sprite("green_square", {-3, 0});
    sprite("red_square", {-2.5f, 0});
    SpriteRenderer* raised = sprite("green_square", {2.5f, 0});
    sprite("red_square", {3, 0});
    raised->sortingOrder = 1;
    Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(640 - 2.75f * 72, 360), red)) << "created later, drawn later";
    EXPECT_TRUE(looksLike(f.at(640 + 2.75f * 72, 360), green)) << "the higher order wins";
    first->sortingOrder = -1;
    raised->sortingOrder = -1;
    f = frame();
    EXPECT_TRUE(looksLike(f.at(640 + 2.75f * 72, 360), red));
}

struct TurnCase {
    const char* what;
    float rotation;
    bool flipX;
    float scaleX;
    Rgb upperLeft, upperRight, lowerLeft,
        lowerRight;  // quarters of the sprite on screen
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

class SdlRenderTurns : public SdlFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SdlRenderTurns, TurnsCounterClockwiseInTheWorldAndMirrorsInItsOwnAxes) {
    const TurnCase& c = GetParam();
    camera();
    SpriteRenderer* r = sprite("halves", {0, 0}, {4, 4});
    r->transform().setRotation(c.rotation);
    r->transform().setLocalScale({c.scaleX, 1, 1});
    r->flipX = c.flipX;
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(540, 300), c.upperLeft)) << c.what << ": upper left";
    EXPECT_TRUE(looksLike(f.at(740, 300), c.upperRight)) << c.what << ": upper right";
    EXPECT_TRUE(looksLike(f.at(540, 420), c.lowerLeft)) << c.what << ": lower left";
    EXPECT_TRUE(looksLike(f.at(740, 420), c.lowerRight)) << c.what << ": lower right";
}

// "halves" is red on its left (-x) and green on its right (+x).
INSTANTIATE_TEST_SUITE_P(Cases, SdlRenderTurns,
                         ::testing::Values(TurnCase{"upright", 0, false, 1, red, green, red, green},
                                           // The right half (+x) turns to +y, the top of the screen.
                                           TurnCase{"a quarter turn", 90, false, 1, green, green, red, red},
                                           TurnCase{"a quarter turn back", -90, false, 1, red, red, green, green},
                                           TurnCase{"half a turn", 180, false, 1, green, red, green, red},
                                           TurnCase{"flipped", 0, true, 1, green, red, green, red},
                                           TurnCase{"negative scale", 0, false, -1, green, red, green, red},
                                           TurnCase{"flipped twice", 0, true, -1, red, green, red, green},
                                           // Mirrored in its own axes first, then turned.
                                           TurnCase{"flipped, then a quarter turn", 90, true, 1, red, red, green, green}));

// A long turned sprite is drawn in pieces along its length: every piece in its
// place, its picture running on across the cuts, nothing spilling beside it.
TEST_F(SdlRender, ALongTurnedSpriteIsWholeAlongItsLength) {
    camera();
    SpriteRenderer* r = sprite("halves", {0, 0}, {12, 1});
    r->transform().setRotation(30);
    const Frame f = frame();
    const float c = std::cos(30 * 3.14159265f / 180) * 72;
    const float s = std::sin(30 * 3.14159265f / 180) * 72;
    // `along` units from the centre on the sprite's axis, `beside` units off it (+ is to its upper left).
    auto at = [&](float along, float beside) { return f.at(640 + along * c - beside * s, 360 - along * s - beside * c); };
    for (float along : {-5.5f, -4.0f, -2.6f, -1.0f}) EXPECT_TRUE(looksLike(at(along, 0), red)) << along << " units along";
    for (float along : {1.0f, 2.6f, 4.0f, 5.5f}) EXPECT_TRUE(looksLike(at(along, 0), green)) << along << " units along";
    for (float along : {-4.0f, -1.5f, 1.5f, 4.0f}) {
        EXPECT_TRUE(looksLike(at(along, 0.35f), at(along, -0.35f))) << "both edges drawn " << along << " units along";
        EXPECT_TRUE(looksLike(at(along, 0.7f), blue)) << along << " units along, beside it";
        EXPECT_TRUE(looksLike(at(along, -0.7f), blue)) << along << " units along, beside it";
    }
    EXPECT_TRUE(looksLike(at(6.4f, 0), blue)) << "past its end";
}

// A large sprite drawn at one size in a second frame is drawn from a
// texture of exactly that size, and looks as it did before.
TEST_F(SdlRender, ALargeSpriteAtASteadySizeIsFittedAndLooksTheSame) {
    camera();
    sprite("halves", {0, 0}, {10, 6});  // 720 x 432 pixels, from 280 to 1000 across
    const Frame unfitted = frame();
    ASSERT_EQ(render->painter().fitted().fittedCount(), 0u) << "one frame at a size fits nothing";
    const Frame fitted = frame();
    EXPECT_EQ(render->painter().fitted().fittedCount(), 1u);
    for (const Vec2 p : std::initializer_list<Vec2>{{284, 150}, {600, 360}, {680, 360}, {996, 570}, {276, 360}, {1004, 360}, {640, 140}}) {
        EXPECT_TRUE(looksLike(fitted.at(p.x, p.y), unfitted.at(p.x, p.y), 2)) << "at " << p.x << ", " << p.y;
    }
    EXPECT_TRUE(looksLike(fitted.at(284, 360), red));
    EXPECT_TRUE(looksLike(fitted.at(996, 360), green));
    EXPECT_TRUE(looksLike(fitted.at(276, 360), blue));
}

TEST_F(SdlRender, FittedPicturesAreMadeAnewWhenTheRendererLosesThem) {
    camera();
    sprite("halves", {0, 0}, {10, 6});
    frame();
    frame();
    ASSERT_EQ(render->painter().fitted().fittedCount(), 1u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    const Frame f = frame();
    EXPECT_EQ(render->painter().fitted().fittedCount(), 0u) << "nothing drawn from a lost picture";
    EXPECT_TRUE(looksLike(f.at(284, 360), red));
    frame();
    EXPECT_EQ(render->painter().fitted().fittedCount(), 1u) << "made again";
}

TEST_F(SdlRender, ASpriteThatChangesSizeEveryFrameIsNotFitted) {
    camera();
    SpriteRenderer* r = sprite("halves", {0, 0}, {10, 6});
    for (int i = 0; i < 5; ++i) {
        r->size = {10 + 0.1f * static_cast<float>(i), 6};
        const Frame f = frame();
        EXPECT_TRUE(looksLike(f.at(300, 360), red));
    }
    EXPECT_EQ(render->painter().fitted().fittedCount(), 0u);
}

TEST_F(SdlRender, TintIsTheColourTimesTheMaterialColourAndAlphaBlends) {
    camera();
    SpriteRenderer* solid = sprite("white_square", {-3, 0});
    solid->color = {1, 0.5f, 0, 1};
    solid->setMaterialColor({0.5f, 1, 1, 1});
    SpriteRenderer* glass = sprite("white_square", {3, 0});
    glass->color = {1, 1, 1, 1};
    glass->setMaterialColor({1, 0, 0, 1});
    glass->setOpacity(0.5f);
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(640 - 3 * 72, 360), {128, 128, 0}));
    EXPECT_TRUE(looksLike(f.at(640 + 3 * 72, 360), {128, 0, 128})) << "half red over the blue background";
}

// A black layer over the blue background with a hole of radius 1.5 round a
// target; the hole picture is clear inside 3/4 of its radius.
TEST_F(SdlRender, ASpriteHoleOpensTheLayerRoundItsTargetOnly) {
    camera();
    SpriteRenderer* layer = sprite("white_square", {0, 0}, {12, 12});
    layer->color = {0, 0, 0, 1};
    GameObject* target = t->scene().createObject("Target");
    auto* hole = layer->gameObject().addComponent<SpriteHole>();
    hole->target = target;
    hole->radius = 1.5f;
    hole->sprite = "hole";
    auto screen = [](Vec2 world) { return Vec2{640 + world.x * 72, 360 - world.y * 72}; };
    struct Case {
        const char* what;
        Vec2 target;
        Vec2 probe;
        Rgb expected;
    };
    const Case cases[] = {
        {"open at the target", {2, 1}, {2, 1}, blue},
        {"open near it", {2, 1}, {2.8f, 1}, blue},
        {"the hole picture's rim", {2, 1}, {3.3f, 2.3f}, {0, 0, 0}},
        {"just outside the square", {2, 1}, {3.7f, 1}, {0, 0, 0}},
        {"far from it", {2, 1}, {-4, -3}, {0, 0, 0}},
        {"the hole follows the target", {-3, -2}, {-3, -2}, blue},
        {"and closes behind it", {-3, -2}, {2, 1}, {0, 0, 0}},
        {"past the layer's edge nothing is darkened", {6, 0}, {6.9f, 0.9f}, blue},
        {"the layer's edge beside the hole", {6, 0}, {5.2f, 1.4f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        target->transform().setPosition({c.target.x, c.target.y, 0});
        const Frame f = frame();
        const Vec2 p = screen(c.probe);
        EXPECT_TRUE(looksLike(f.at(p.x, p.y), c.expected, 20)) << c.what;
    }
    // A turned layer is drawn whole.
    target->transform().setPosition({2, 1, 0});
    layer->transform().setRotation(90);
    const Frame turned = frame();
    EXPECT_TRUE(looksLike(turned.at(screen({2, 1}).x, screen({2, 1}).y), {0, 0, 0}, 20));
}

// A black layer with a hole over the whole view is drawn as a tint of what
// lies beneath it. The picture must be the one blending the layer gives, as it
// still does when the layer leaves a strip of the view uncovered.
TEST_F(SdlRender, ADarkLayerOverTheWholeViewLooksAsWhenBlended) {
    camera()->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
    sprite("red_square", {-2, 0}, {6, 3});
    sprite("green_square", {3, 1}, {4, 2})->transform().setRotation(30);
    sprite("white_square", {1, -1}, {3, 3})->color = {1, 1, 1, 0.5f};
    SpriteRenderer* above = sprite("red_square", {5, -3}, {1, 1});
    above->sortingOrder = 2;
    SpriteRenderer* layer = sprite("white_square", {0, 0}, {40, 40});
    layer->sortingOrder = 1;
    layer->color = {0, 0, 0, 0.6f};
    GameObject* target = t->scene().createObject("Target");
    target->transform().setPosition({1, 0, 0});
    auto* hole = layer->gameObject().addComponent<SpriteHole>();
    hole->target = target;
    hole->radius = 2;
    hole->sprite = "hole";
    const Frame veiled = frame();
    // Its left edge 8.5 units left of the camera, inside the view's 8.9.
    layer->transform().setPosition({11.5f, 0, 0});
    const Frame blended = frame();

    int compared = 0;
    for (float y = 2; y < 720; y += 9) {
        for (float x = 40; x < 1280; x += 9) {
            ASSERT_TRUE(looksLike(veiled.at(x, y), blended.at(x, y), 3)) << "at " << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 10000);
    const auto screen = [](Vec2 world) { return Vec2{640 + world.x * 72, 360 - world.y * 72}; };
    EXPECT_TRUE(looksLike(veiled.at(screen({1.3f, -0.5f}).x, screen({1.3f, -0.5f}).y), {153, 178, 242}))
        << "the faint square over the background, open in the hole";
    EXPECT_TRUE(looksLike(veiled.at(screen({-4, 0}).x, screen({-4, 0}).y), {102, 0, 0})) << "red, darkened";
    EXPECT_TRUE(looksLike(veiled.at(screen({5, -3}).x, screen({5, -3}).y), {255, 0, 0})) << "above the layer";
    EXPECT_TRUE(looksLike(veiled.at(10, 10), {20, 41, 92})) << "the background, darkened";
}

TEST_F(SdlRender, DisabledAndInactiveRenderersAreNotDrawn) {
    camera();
    sprite("red_square", {-3, 0})->setEnabled(false);
    sprite("red_square", {3, 0})->gameObject().setActive(false);
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(640 - 3 * 72, 360), blue));
    EXPECT_TRUE(looksLike(f.at(640 + 3 * 72, 360), blue));
}

TEST_F(SdlRender, AMissingOrBrokenSpriteIsAMagentaBoxAndOneErrorNamingTheFile) {
    camera();
    LogCapture log;
    sprite("no_such_sprite", {-3, 0});
    sprite("broken", {3, 0});
    Frame f = frame();
    f = frame();
    f = frame();
    EXPECT_TRUE(looksLike(f.at(640 - 3 * 72, 360), magenta));
    EXPECT_TRUE(looksLike(f.at(640 + 3 * 72, 360), magenta));
    EXPECT_EQ(errorsMentioning(log, "sprites/no_such_sprite.svg"), 1);
    EXPECT_EQ(errorsMentioning(log, "sprites/broken.svg"), 1);
}

TEST_F(SdlRender, EachSpriteIsRasterisedOncePerSizeBucket) {
    camera();
    SdlSpriteCache& cache = render->painter().sprites();
    SpriteRenderer* r = sprite("halves", {0, 0}, {1, 1});
    frame();
    // Its smallest picture (which tells whether it is one colour) and the 128 it is drawn at.
    EXPECT_EQ(cache.rasterised(), 2);
    // 72 to 128 pixels share one bucket.
    r->size = {1.7f, 1.7f};
    frame();
    sprite("halves", {-4, 0}, {1.2f, 1.2f});
    frame();
    cache.finishBackgroundWork();
    EXPECT_EQ(cache.rasterised(), 2);
    r->size = {5, 5};
    frame();
    cache.finishBackgroundWork();
    EXPECT_EQ(cache.rasterised(), 3);
}

// A size first asked for in play is drawn from the nearest one at once and
// rasterised off the frame; the frame after it is in, it is drawn sharp.
TEST_F(SdlRender, ANewSizeInPlayIsRasterisedInTheBackground) {
    camera();
    SdlSpriteCache& cache = render->painter().sprites();
    SpriteRenderer* r = sprite("halves", {0, 0}, {1, 1});
    frame();
    const int before = cache.rasterised();
    r->size = {6, 6};
    const Frame meanwhile = frame();
    EXPECT_EQ(cache.rasterised(), before) << "nothing was rasterised inside the frame";
    EXPECT_TRUE(looksLike(meanwhile.at(640 - 100, 360), red, 20)) << "the nearest picture stands in";
    cache.finishBackgroundWork();
    EXPECT_EQ(cache.rasterised(), before + 1);
    const Frame after = frame();
    EXPECT_TRUE(looksLike(after.at(640 - 100, 360), red));
    EXPECT_TRUE(looksLike(after.at(640 + 100, 360), green));
}

// The night's layer: one colour, so one small picture serves every size and it is drawn as a fill.
TEST_F(SdlRender, ASpriteOfOneColourIsRasterisedOnceAndDrawnAsAFillAtAnySize) {
    camera();
    SdlSpriteCache& cache = render->painter().sprites();
    SpriteRenderer* layer = sprite("white_square", {0, 0}, {400, 400});
    layer->color = {1, 0, 0, 0.5f};
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(640, 360), {128, 0, 128}));
    EXPECT_TRUE(looksLike(f.at(20, 20), {128, 0, 128}));
    layer->size = {2, 2};
    frame();
    cache.finishBackgroundWork();
    EXPECT_EQ(cache.rasterised(), 1);
    EXPECT_TRUE(cache.look("white_square", 3000).flat.has_value());
    EXPECT_FALSE(cache.look("halves", 16).flat.has_value());
}

// The next start takes every picture the last one made from the disk, and
// makes again only one whose kept file was damaged.
TEST_F(SdlRender, ASecondStartTakesItsSpritesFromTheDiskCache) {
    testing_support::TempFolder folder;
    const std::filesystem::path sprites = (*t)->content().directory() / "sprites";
    {
        SdlSpriteCache first(window->renderer(), sprites, DiskCache(folder.path()));
        first.warm("halves", 300);
        first.warm("green_square", 300);
        EXPECT_EQ(first.rasterised(), 3) << "halves at 16 and 512, the even green square at 16 only";
        first.look("halves", 1000);
        first.finishBackgroundWork();
        EXPECT_EQ(first.rasterised(), 4);
    }
    SdlSpriteCache second(window->renderer(), sprites, DiskCache(folder.path()));
    second.warm("halves", 300);
    second.warm("green_square", 300);
    EXPECT_EQ(second.rasterised(), 0);
    EXPECT_TRUE(second.look("green_square", 300).flat.has_value());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::resize_file(entry.path(), 10);
    SdlSpriteCache third(window->renderer(), sprites, DiskCache(folder.path()));
    third.warm("halves", 300);
    EXPECT_EQ(third.rasterised(), 2) << "the damaged pictures it reads are made again";
    third.look("halves", 1000);
    third.finishBackgroundWork();
    EXPECT_EQ(third.rasterised(), 3) << "a damaged larger one too, when it is drawn";
}

TEST(SdlSpriteCache, BucketsArePowersOfTwoThatHoldTheDrawnSize) {
    struct Case {
        float pixels;
        int bucket;
    };
    for (const Case& c : {Case{0, 16}, Case{16, 16}, Case{16.5f, 32}, Case{100, 128}, Case{128, 128}, Case{1500, 2048}, Case{9000, 2048}}) {
        EXPECT_EQ(SdlSpriteCache::bucketFor(c.pixels), c.bucket) << c.pixels;
    }
    // A soft sprite: a quarter of the size, at most 512.
    for (const Case& c : {Case{0, 16}, Case{100, 32}, Case{1280, 512}, Case{9000, 512}}) {
        EXPECT_EQ(SdlSpriteCache::softBucketFor(c.pixels), c.bucket) << c.pixels;
    }
}

// Paints a green bar over the world.
class OverlaySystem : public EngineSystem {
public:
    void paintOverlay(Painter& painter) override { painter.fillRect({600, 0, 80, 720}, {0, 1, 0, 1}); }
};

TEST_F(SdlRender, OverlaysArePaintedOverTheSprites) {
    (*t)->addSystem<OverlaySystem>();
    camera();
    sprite("red_square", {0, 0});
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(640, 360), green));
    EXPECT_TRUE(looksLike(f.at(640 - 60, 360), red));
}

TEST_F(SdlRender, RingsAreFilledBetweenTheirRadiiWithSoftEdges) {
    struct Rings : EngineSystem {
        void paintOverlay(Painter& p) override {
            p.fillRing({400, 360}, 100, 0, {1, 0, 0, 1});
            p.fillRing({900, 360}, 100, 60, {0, 1, 0, 1});
            p.fillRing({640.3f, 150.7f}, 40.5f, 20.25f, {1, 1, 1, 0.5f});  // between pixels, half clear
            p.fillRing({640, 560}, 80, 0, {1, 1, 1, 0.5f});
        }
    };
    (*t)->addSystem<Rings>();
    camera();
    // The second frame draws each ring from its picture of the first: it must look the same.
    const Frame first = frame();
    const Frame second = frame();
    ASSERT_EQ(render->painter().fitted().fittedCount(), 4u) << "each ring's picture kept";
    for (const Frame* f : {&first, &second}) {
        const char* which = f == &first ? "first frame" : "second frame";
        EXPECT_TRUE(looksLike(f->at(400, 360), red)) << which << ": a disc is filled to its centre";
        EXPECT_TRUE(looksLike(f->at(400 + 97, 360), red)) << which;
        EXPECT_TRUE(looksLike(f->at(400 + 103, 360), blue)) << which;
        EXPECT_TRUE(looksLike(f->at(900, 360), blue)) << which << ": a ring leaves its hole";
        EXPECT_TRUE(looksLike(f->at(900, 360 - 80), green)) << which;
        EXPECT_TRUE(looksLike(f->at(900 + 75, 360 + 75), blue)) << which << ": past the outer radius on the diagonal";
        EXPECT_TRUE(looksLike(f->at(640, 150 - 30), {128, 128, 255})) << which << ": half white over blue";
        // Every quarter of a disc, opaque or half clear: given empty triangles at
        // a disc's centre, SDL's software renderer left two quarters undrawn.
        for (const Vec2 quarter : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
            const std::string at = std::string(which) + ", quarter " + std::to_string(quarter.x) + ", " + std::to_string(quarter.y);
            EXPECT_TRUE(looksLike(f->at(400 + 60 * quarter.x, 360 + 60 * quarter.y), red)) << at;
            EXPECT_TRUE(looksLike(f->at(640 + 40 * quarter.x, 560 + 40 * quarter.y), {128, 128, 255})) << at;
        }
        // Across the edge the colour passes through a blend, not a stair step of one
        // or the other.
        bool blended = false;
        for (float x = 400 + 97; x <= 400 + 103; x += 1) {
            const Rgb c = f->at(x, 360);
            blended = blended || (c.r > 40 && c.b > 40);
        }
        EXPECT_TRUE(blended) << which;
    }
    int differing = 0;
    for (float y = 100; y < 470; y += 1) {
        for (float x = 290; x < 1010; x += 1) differing += looksLike(first.at(x, y), second.at(x, y), 3) ? 0 : 1;
    }
    // A misplaced or mis-blended picture changes thousands; SDL's software
    // rasteriser, drawing the triangles straight, blends a few pixels on the
    // seams between them twice.
    EXPECT_LE(differing, 16) << "pixels that changed once the rings were drawn from their pictures";
}

TEST_F(SdlRender, TextIsDrawnInsideItsRectAndMeasuredInGamePixels) {
    const Vec2 small = render->measureText("Snowfront", 20);
    const Vec2 large = render->measureText("Snowfront", 40);
    ASSERT_GT(small.x, 40) << "no font found";
    EXPECT_NEAR(large.x / small.x, 2, 0.15);
    EXPECT_GT(render->measureText("Snowfront soldiers", 20).x, small.x);

    struct Writer : EngineSystem {
        void paintOverlay(Painter& p) override { p.drawText("WWWWWWWW", {100, 100, 400, 60}, 40, {1, 1, 1, 1}, TextAlign::Center); }
    };
    (*t)->addSystem<Writer>();
    camera();
    const Frame f = frame();
    int white = 0;
    int outside = 0;
    for (int y = 0; y < 720; y += 2) {
        for (int x = 0; x < 1280; x += 2) {
            const bool lit = looksLike(f.at(static_cast<float>(x), static_cast<float>(y)), {255, 255, 255}, 40);
            const bool inside = x >= 100 && x < 500 && y >= 100 && y < 160;
            (inside ? white : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRender, AScreenshotIsTheFrameAsShown) {
    (*t)->loadSceneNow("SpriteSquare");
    frame();
    testing_support::TempFolder folder;
    const auto png = folder.path() / "shot.png";
    ASSERT_TRUE(render->saveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto pixel = [&](int x, int y) { return rgbOf(static_cast<const std::uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]); };
    EXPECT_TRUE(looksLike(pixel(640, 360), red));
    EXPECT_TRUE(looksLike(pixel(10, 10), blue));
    SDL_FreeSurface(rgba);
}

// Every window shape is filled without bars: a wider one shows more of the
// world left and right, a narrower one more above and below, at the same scale.
TEST_F(SdlRender, EveryWindowShapeIsFilledAndShowsMoreOfTheWorld) {
    struct Case {
        const char* what;
        int windowW, windowH;
        Vec2 game;
        Vec3 edgeSprite;  // just outside the designed view, inside this one
        Vec2 edgePixel;   // where it lands on this game screen
    };
    // 72 pixels per unit: the designed view is 17.8 by 10 units.
    for (const Case& c : {Case{"20:9 phone", 1200, 540, {1600, 720}, {10, 0}, {800 + 720, 360}},
                          Case{"21:9", 1260, 540, {1680, 720}, {-10.5f, 0}, {840 - 756, 360}},
                          Case{"4:3 tablet", 960, 720, {1280, 960}, {0, 6}, {640, 480 - 432}}}) {
        SDL_SetWindowSize(window->window(), c.windowW, c.windowH);
        SDL_PumpEvents();
        (*t)->loadSceneNow("Plain");
        camera();
        sprite("red_square", {0, 0});
        sprite("green_square", c.edgeSprite);
        const Frame f = frame();
        EXPECT_EQ(window->gameSize(), c.game) << c.what;
        EXPECT_EQ((*t)->screen().size(), c.game) << c.what;
        // The read-back is the whole window: nothing is letterboxed.
        EXPECT_EQ(f.width, c.windowW) << c.what;
        EXPECT_EQ(f.height, c.windowH) << c.what;
        EXPECT_TRUE(looksLike(f.at(c.game.x / 2, c.game.y / 2), red)) << c.what;
        EXPECT_TRUE(looksLike(f.at(c.edgePixel.x, c.edgePixel.y), green)) << c.what;
        EXPECT_TRUE(looksLike(f.at(2, 2), blue)) << c.what;
        EXPECT_TRUE(looksLike(f.at(c.game.x - 2, c.game.y - 2), blue)) << c.what;
    }
}

TEST_F(SdlRender, ThePadsFocusIsABrightOutlineAroundTheFocusedButtonOnly) {
    registerUiComponents();
    UiSystem& ui = (*t)->addSystem<UiSystem>(**t);
    camera();
    GameObject* menu = (*t)->scene().createObject("Menu");
    menu->addComponent<Canvas>()->safeAreaMargin = 0;
    menu->addComponent<GraphicRaycaster>();
    for (const auto& [name, y] : {std::pair{"Top", 100.0f}, std::pair{"Bottom", 400.0f}}) {
        GameObject* o = (*t)->scene().createObject(name, menu);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {400, y};
        rt->sizeDelta = {300, 80};
        o->addComponent<Image>()->color = {1, 0, 0, 1};
        o->addComponent<Button>();
    }
    for (int i = 0; i < 2; ++i) {
        t->frameWith([](Input& in) { in.pad().pressButton(PadButton::DpadDown); });
        t->frameWith([](Input& in) { in.pad().releaseButton(PadButton::DpadDown); });
    }
    ASSERT_EQ(ui.padFocus(), (*t)->find("Menu/Bottom"));
    const Frame f = frame();
    EXPECT_TRUE(looksLike(f.at(550, 440), red)) << "the button itself is not covered";
    EXPECT_TRUE(looksLike(f.at(400 - 6, 440), {255, 214, 77}, 12)) << "a bright edge just outside it";
    EXPECT_TRUE(looksLike(f.at(550, 400 + 80 + 6), {255, 214, 77}, 12));
    EXPECT_GT(f.at(400 - 12, 440).r, 60) << "and a glow beyond the edge";
    EXPECT_TRUE(looksLike(f.at(400 - 24, 440), blue)) << "that fades out";
    EXPECT_TRUE(looksLike(f.at(400 - 6, 140), blue)) << "the other button has none";
}

}  // namespace

// Mesa's software GL takes its thread count from the environment when it starts.
TEST(SdlWindowOpen, CapsSoftwareGlThreadsUnlessTheUserChoseACount) {
    const char* before = SDL_getenv("LP_NUM_THREADS");
    const std::string kept = before ? before : "";
    const auto threadsAfterOpening = [](const char* chosen) -> std::string {
        if (chosen) {
            SDL_setenv("LP_NUM_THREADS", chosen, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        std::string error;
        const auto window = openTestWindow(error);
        if (!window) return "no window: " + error;
        const char* now = SDL_getenv("LP_NUM_THREADS");
        return now ? now : "unset";
    };
    const std::string capped = SDL_GetCPUCount() > 8 ? "8" : "unset";
    const std::string unchosen = threadsAfterOpening(nullptr);
    const std::string chosen = threadsAfterOpening("3");
    if (before) {
        SDL_setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
    if (unchosen.starts_with("no window")) GTEST_SKIP() << unchosen;
    EXPECT_EQ(unchosen, capped);
    EXPECT_EQ(chosen, "3");
}
