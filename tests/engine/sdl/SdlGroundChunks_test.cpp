/*
 * Checks that still sprites drawn from cached chunks look the same as when drawn one by one. A
 * test lets the scene settle, takes a frame with chunks on and another with them off through
 * drawn(), and counts the pixels that differ. Chunk counts and drewFromChunk are checked
 * alongside, because a picture drawn without chunks would match trivially. drawn() leaves its
 * switch as it last set it, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteGrid.h"
#include "engine/render/SpriteHole.h"
#include "engine/sdl/SdlGroundChunks.h"
#include "tests/engine/sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdl_test;

namespace {

// A checkered ground under turned, mirrored and see-through scenery, all
// still, and a camera whose view puts the world's pixel grid on whole pixels.
class GroundChunks : public SdlFixture {
public:
    using SdlFixture::sprite;
    using SdlFixture::t;

    void SetUp() override {
        SdlFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it must be asked for here
        // before the scene is touched.
        if (IsSkipped()) return;
        camera();
        ground = sprite("checker", {0.3f, -0.2f}, {24, 14});
        // The scenery gets -9, which puts it just above the ground; tests place other sprites
        // relative to these two numbers.
        ground->sortingOrder = -10;
        stone = scenery("red_square", {-3, 1}, 30);
        halves = scenery("halves", {2.5f, -1.5f}, -75);
        halves->flipX = true;
        SpriteRenderer* glass = scenery("white_square", {4, 2.2f}, 10);
        glass->color = {1, 1, 1, 0.5f};
        // Replaces the 1.5 by 1.5 that scenery() gives, for a flat, unturned strip.
        scenery("checker", {-6.1f, -3.3f}, 0)->size = {3, 1};
    }

    SpriteRenderer* scenery(const std::string& name, Vec3 at, float degrees) {
        SpriteRenderer* r = sprite(name, at, {1.5f, 1.5f});
        r->sortingOrder = -9;
        r->transform().setRotation(degrees);
        return r;
    }

    // Long enough for every sprite to settle and every chunk in view to be made.
    void settle() { t->frames(static_cast<int>(SpriteGrid::settleFrames) + 30); }

    Frame drawn(bool chunks) {
        // Set before the frame is taken and not put back: after drawn(false), later frames run
        // without chunks until the next drawn(true).
        render->groundChunks().setEnabled(chunks);
        return frame();
    }

    // How many pixels differ by more than a few steps in a channel.
    static long differing(const Frame& a, const Frame& b) {
        if (a.pixels.size() != b.pixels.size()) return -1;
        long n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            const Rgb p = rgbOf(a.pixels[i]);
            const Rgb q = rgbOf(b.pixels[i]);
            // Steps of up to 2 are let pass: 100 against 102 is equal, 100 against 103 is not. A
            // pixel counts once however many channels differ.
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++n;
        }
        return n;
    }

    // The software renderer rounds a turned edge by where it lies in its target: a
    // pixel here and there, never a whole seam (a row or column of the screen).
    static long few(const Frame& f) { return static_cast<long>(f.pixels.size() / 2000); }

    // These three point into the scene, which owns the sprites. They stay null when SetUp skips.
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* stone = nullptr;
    SpriteRenderer* halves = nullptr;
};

TEST_F(GroundChunks, TheStillGroundIsDrawnFromChunksAndLooksAsDrawnSpriteBySprite) {
    settle();
    const Frame chunked = drawn(true);
    EXPECT_GT(render->groundChunks().chunkCount(), 0u);
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*ground));
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*stone));
    // For a frame of 1280 by 720, few() allows 921600 / 2000 = 460 pixels, less than a single
    // column of 720.
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

TEST_F(GroundChunks, ASpriteThatMovesIsNeverInAChunkAndEndsWhatTheChunksHold) {
    // Between the ground and the scenery in the draw order.
    SpriteRenderer* mover = sprite("white_square", {-2, 0}, {3, 3});
    // The ground's own order, and below the scenery's -9.
    mover->sortingOrder = -10;
    mover->color = {1, 1, 1, 0.6f};
    for (int i = 0; i < static_cast<int>(SpriteGrid::settleFrames) + 30; ++i) {
        // One small step every frame for longer than settleFrames, so the sprite never stays still
        // long enough to settle.
        mover->transform().setPosition({-2 + 0.01f * static_cast<float>(i), 0, 0});
        t->frames(1);
        ASSERT_FALSE(render->groundChunks().drewFromChunk(*mover)) << "frame " << i;
    }
    const Frame chunked = drawn(true);
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*ground));
    // A chunk is one flat picture. If it held the stone as well as the ground, the see-through
    // mover could not be drawn between them.
    EXPECT_FALSE(render->groundChunks().drewFromChunk(*stone)) << "it is drawn after the mover";
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

TEST_F(GroundChunks, WhatIsDrawnAfterAChunkIsMadeLooksAsEver) {
    // Over everything, from the very picture the ground is drawn from.
    SpriteRenderer* over = sprite("checker", {0.3f, 2}, {24, 14});
    over->color = {1, 1, 1, 0.4f};
    settle();
    for (int i = 0; i < 3; ++i) {
        // The first pass leaves it where it settled; the next two shift it by 0.5 each, to 0.8 and
        // 1.3.
        over->transform().setPosition({0.3f + 0.5f * static_cast<float>(i), 2, 0});
        // The previous pass ended with chunks off, so each pass has to turn them on again.
        const Frame chunked = drawn(true);
        ASSERT_GT(render->groundChunks().chunkCount(), 0u) << "made this frame";
        EXPECT_LE(differing(chunked, drawn(false)), few(chunked)) << "frame " << i;
    }
}

TEST_F(GroundChunks, UnderANightsLayerTheChunksAreDarkenedAndOpenInItsHole) {
    SpriteRenderer* layer = sprite("white_square", {0, 0}, {40, 40});
    layer->sortingOrder = 50;
    layer->color = {0, 0, 0, 0.6f};
    GameObject* target = t->scene().createObject("Target");
    // About 0.7 from the stone at {-3, 1}, well within the radius of 2, so the hole opens over
    // scenery held in chunks.
    target->transform().setPosition({-2.5f, 0.5f, 0});
    auto* hole = layer->gameObject().addComponent<SpriteHole>();
    hole->target = target;
    hole->radius = 2;
    hole->sprite = "hole";
    settle();
    const Frame chunked = drawn(true);
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*stone));
    // The layer is as still as the rest, yet it must be drawn by itself, on top of the chunks.
    EXPECT_FALSE(render->groundChunks().drewFromChunk(*layer));
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

TEST_F(GroundChunks, ChunksAreMadeAnewWhenTheRendererLosesThem) {
    settle();
    drawn(true);
    // With no more chunks than one frame can build, the count after the reset could not show that
    // the old ones were dropped.
    ASSERT_GT(render->groundChunks().chunkCount(), static_cast<std::size_t>(SdlGroundChunks::buildsPerFrame));
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // The queue takes a copy, so the same event can be pushed again further down.
    SDL_PushEvent(&reset);
    const Frame chunked = drawn(true);
    EXPECT_LE(render->groundChunks().chunkCount(), static_cast<std::size_t>(SdlGroundChunks::buildsPerFrame)) << "only this frame's";
    // The ground's fitted picture is lost as well, so compared with a frame without it.
    SDL_PushEvent(&reset);
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

TEST_F(GroundChunks, ChunksBeyondTheCapAreLetGoAsTheCameraTravels) {
    // A road far longer than the grid's cells hold, under the ground's end.
    SpriteRenderer* road = sprite("halves", {75, 0}, {150, 6});
    road->sortingOrder = -10;
    settle();
    Transform& eye = Camera::main(**t)->gameObject().transform();
    std::size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        // 600 steps of 0.25 take the camera from 0 to 149.75, the road's far end.
        eye.setPosition({0.25f * static_cast<float>(i), 0, -10});
        t->frames(1);
        most = std::max(most, render->groundChunks().chunkCount());
        // Checked on every frame, as going over the cap for a moment would not show at the end.
        ASSERT_LE(render->groundChunks().pixelsHeld(), render->groundChunks().pixelsCap()) << "frame " << i;
    }
    // Guards the test itself: if everything ever made fitted under the cap, the loop's limit would
    // hold without any chunk being let go.
    EXPECT_GT(render->groundChunks().madeCount() * 144 * 144, static_cast<std::uint64_t>(render->groundChunks().pixelsCap()))
        << "more was made than the cap holds";
    // Letting old chunks go must not stop new ones from being made where the camera ends up.
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*road));
    const Frame chunked = drawn(true);
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

// A change to what a chunk holds, after everything settled into chunks.
struct Change {
    const char* name;
    // Handed the fixture when the test runs, because the cases are listed before any fixture
    // exists. It works from outside the class, so what it changes must be public there.
    std::function<void(GroundChunks&)> apply;
    // GoogleTest prints the case with this when it fails.
    friend std::ostream& operator<<(std::ostream& os, const Change& c) { return os << c.name; }
};

class GroundChunkChanges : public GroundChunks, public ::testing::WithParamInterface<Change> {};

// The frame right after the change, while the old chunks are still kept, and
// again once everything settled, must look as drawn sprite by sprite.
TEST_P(GroundChunkChanges, TheChunksShowTheChangeAtOnceAndAfterSettling) {
    settle();
    drawn(true);
    // If the stone weren't in a chunk beforehand, changing it would prove nothing about outdated
    // chunks.
    ASSERT_TRUE(render->groundChunks().drewFromChunk(*stone));
    // The "destroyed" case removes the stone's object, so the pointer must not be used from here
    // on.
    GetParam().apply(*this);
    const Frame next = drawn(true);
    EXPECT_LE(differing(next, drawn(false)), few(next)) << "the next frame";
    settle();
    // The comparison above left chunks off, so the settling ran without them; this one frame has
    // to make chunks from the settled sprites.
    const Frame settled = drawn(true);
    EXPECT_GT(render->groundChunks().chunkCount(), 0u);
    EXPECT_LE(differing(settled, drawn(false)), few(settled)) << "once settled";
}

// Most cases alter the stone, so that a chunk already holding it is out of date. The zoom touches
// no sprite, only how large the chunks' content appears.
INSTANTIATE_TEST_SUITE_P(Cases, GroundChunkChanges,
                         ::testing::Values(Change{"moved",
                                                  [](GroundChunks& f) {
                                                      f.stone->transform().setPosition({-1.2f, 0.4f, 0});
                                                  }},
                                           Change{"recoloured",
                                                  [](GroundChunks& f) {
                                                      f.stone->color = {0, 1, 0, 1};
                                                  }},
                                           Change{"tinted",
                                                  [](GroundChunks& f) {
                                                      f.stone->setMaterialColor({0.2f, 0.2f, 1, 1});
                                                  }},
                                           Change{"resized",
                                                  [](GroundChunks& f) {
                                                      f.stone->size = {3, 0.5f};
                                                  }},
                                           Change{"another sprite", [](GroundChunks& f) { f.stone->sprite = "halves"; }},
                                           Change{"unflipped", [](GroundChunks& f) { f.halves->flipX = false; }},
                                           Change{"sorted under the ground", [](GroundChunks& f) { f.stone->sortingOrder = -11; }},
                                           Change{"destroyed", [](GroundChunks& f) { (*f.t)->destroy(&f.stone->gameObject()); }},
                                           Change{"disabled", [](GroundChunks& f) { f.stone->setEnabled(false); }},
                                           Change{"deactivated", [](GroundChunks& f) { f.stone->gameObject().setActive(false); }},
                                           Change{"a new sprite sorted among them",
                                                  [](GroundChunks& f) {
                                                      // Overlaps the stone at {-3, 1} but sorts below it,
                                                      // so it has to appear between the ground and the
                                                      // scenery.
                                                      SpriteRenderer* r = f.sprite("white_square", {-3, 0.5f}, {2, 2});
                                                      r->sortingOrder = -10;
                                                      r->color = {0, 0, 0, 0.7f};
                                                  }},
                                           Change{"zoomed", [](GroundChunks& f) { Camera::main(**f.t)->orthographicSize = 4.5f; }}),
                         [](const ::testing::TestParamInfo<Change>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "another sprite" becomes "another_sprite". Names must stay unique
                             // after this.
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

}  // namespace
