#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteGrid.h"
#include "engine/sdl/SdlGroundChunks.h"
#include "tests/engine/sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdl_test;

namespace {

// A checkered ground under turned, mirrored and see-through scenery, all
// still, and a camera whose view puts the world's pixel grid on whole pixels.
class GroundChunks : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (IsSkipped()) return;
        camera();
        ground = sprite("checker", {0.3f, -0.2f}, {24, 14});
        ground->sortingOrder = -10;
        stone = scenery("red_square", {-3, 1}, 30);
        scenery("halves", {2.5f, -1.5f}, -75)->flipX = true;
        SpriteRenderer* glass = scenery("white_square", {4, 2.2f}, 10);
        glass->color = {1, 1, 1, 0.5f};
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
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++n;
        }
        return n;
    }

    // The software renderer rounds a turned edge by where it lies in its target: a
    // pixel here and there, never a whole seam (a row or column of the screen).
    static long few(const Frame& f) { return static_cast<long>(f.pixels.size() / 2000); }

    SpriteRenderer* ground = nullptr;
    SpriteRenderer* stone = nullptr;
};

TEST_F(GroundChunks, TheStillGroundIsDrawnFromChunksAndLooksAsDrawnSpriteBySprite) {
    settle();
    const Frame chunked = drawn(true);
    EXPECT_GT(render->groundChunks().chunkCount(), 0u);
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*ground));
    EXPECT_TRUE(render->groundChunks().drewFromChunk(*stone));
    EXPECT_LE(differing(chunked, drawn(false)), few(chunked));
}

}  // namespace
