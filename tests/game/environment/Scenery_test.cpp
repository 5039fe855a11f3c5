/*
 * Loads each of the game's maps from the real content folder and checks its ground decoration. One
 * walk over the scene collects the decoration pieces, the extent of the ground and the distinct
 * tree and stone pictures. The checks then run on what was collected, since the full extent of the
 * ground is known only after the walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/GameTestEngine.h"

using namespace engine;
using testing_support::GameTestEngine;

namespace {

class Scenery : public ::testing::TestWithParam<const char*> {};

// The drifts and tracks of tools/scenery.py (the maps' Scenery layer, root objects named Drift and
// Tracks): flat pictures on the ground only, so that neither the play nor the mini map's region (which
// fits every sprite) changes; and the trees and stones come in several shapes.
TEST_P(Scenery, LiesOnTheGroundWithoutCollidersAndTreesAndStonesVary) {
    GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    t->loadSceneNow(GetParam());
    // Starts inside out, with the minimum above the maximum, so the first ground sprite replaces
    // both corners. A map without ground would keep this state and fail the bounds check below.
    WorldRect ground{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    std::set<std::string> trees;
    std::set<std::string> stones;
    std::vector<GameObject*> scenery;
    t->scene().forEachObject([&](GameObject& o) {
        if (!o.parent() && (o.name() == "Drift" || o.name() == "Tracks")) scenery.push_back(&o);
        auto* r = o.getComponent<SpriteRenderer>();
        if (r && r->sprite == "snow_ground") {
            const WorldRect b = r->worldBounds();
            // Grows to the box around all ground sprites. A gap between them would not be noticed.
            ground = {{std::min(ground.min.x, b.min.x), std::min(ground.min.y, b.min.y)},
                      {std::max(ground.max.x, b.max.x), std::max(ground.max.y, b.max.y)}};
        }
        if (r && o.compareTag("Tree")) trees.insert(r->sprite);
        if (r && o.compareTag("Stone")) stones.insert(r->sprite);
        return true;
    });
    ASSERT_GT(scenery.size(), 20u) << "the fields are not empty white";
    // Room for rounding where a piece ends exactly at the edge of the ground.
    const float slack = 0.01f;
    for (std::size_t i = 0; i < scenery.size(); ++i) {
        GameObject* piece = scenery[i];
        auto* r = piece->getComponent<SpriteRenderer>();
        // Has to stop the test, as the renderer is used without a check below.
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(piece->getComponents<Collider2D>().empty()) << piece->name() << " would stop someone";
        EXPECT_LT(r->sortingOrder, 0) << "under everything that stands on the ground";
        const WorldRect b = r->worldBounds();
        EXPECT_TRUE(b.min.x >= ground.min.x - slack && b.min.y >= ground.min.y - slack && b.max.x <= ground.max.x + slack &&
                    b.max.y <= ground.max.y + slack)
            << piece->name() << " " << i << " reaches past the ground";
    }
    // The sets hold sprite names, so these are numbers of different pictures, not of trees and
    // stones: a hundred trees with one picture count as 1.
    EXPECT_GE(trees.size(), 3u);
    EXPECT_GE(stones.size(), 2u);
}

// Each map is a test of its own with a fresh engine. A new map is covered only when it is named
// here.
INSTANTIATE_TEST_SUITE_P(Maps, Scenery,
                         ::testing::Values("TrainingCamp", "Haukila", "Likoharju", "Parvavaara", "Bonus1", "Bonus2", "Bonus3", "Bonus4",
                                           "Bonus5", "Bonus6", "Bonus7", "Bonus8", "Juntusranta1", "Juntusranta2", "Juntusranta3",
                                           "Juntusranta4", "Juntusranta5", "Juntusranta6", "Juntusranta7", "Juntusranta8"));

}  // namespace
