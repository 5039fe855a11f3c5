/*
 * Loads the Tiled map MapFixture and checks the scene objects made from it: their places, sprites,
 * properties, colliders and references, and the children of the map's template. Tests on the
 * fixture class each get a fresh engine with the map already loaded and look objects up by path.
 * The TiledMapFiles tests set up their own engine to check how a map is found by name or by file
 * path. The last test sends the map through Tiled's own export and expects the same objects back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runner/ObjectDump.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/setup/SceneAssetCollector.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TiledExport.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestEngine;

namespace {

// tests/data/content/maps/MapFixture.tmj: a 20 x 10 map, so world x = px/32 - 10, y = 5 - py/32.
class TiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineComponents();
        t->loadSceneNow("MapFixture");
    }
    // Throws instead of returning null, so callers can use the result at once and a missing object
    // fails the test with its path in the message.
    GameObject& object(const std::string& path) {
        GameObject* o = t->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Rotation is in degrees and counterclockwise, so an object turned 90 clockwise in Tiled is
    // expected at -90.
    void expectPlace(const std::string& path, Vec2 at, float rotation) {
        const Transform& tr = object(path).transform();
        EXPECT_NEAR(tr.position().x, at.x, 1e-4) << path;
        EXPECT_NEAR(tr.position().y, at.y, 1e-4) << path;
        EXPECT_NEAR(tr.rotation(), rotation, 1e-4) << path;
    }
    TestEngine t;
};

TEST_F(TiledMapTest, PlacesPointsRectanglesAndTilesByTheirCentres) {
    // Tile objects stand on their bottom-left corner and turn about it.
    expectPlace("GameObject", {-9, -4}, 0);  // tile 64 x 64 at (0, 320)
    // The corner (320, 160) is world (0, 0). The centre lies (0.5, 1) from it, and a turn of -90
    // takes that to (1, -0.5).
    expectPlace("Flag", {1, -0.5f}, -90);    // tile 32 x 64 at (320, 160), turned 90 clockwise
    expectPlace("Crate1", {-7, 3}, 0);       // point at (96, 64)
    // The top-left corner (64, 32) is world (-8, 4). The centre lies (1, -0.5) from it, which the
    // turn takes to (-0.5, -1), giving (-8.5, 3).
    expectPlace("Zone", {-8.5f, 3}, -90);    // rectangle 64 x 32 at (64, 32), turned about its top-left corner
    // A polygon stands at its own origin, not at the middle of its corners; the corners stay
    // relative to that point.
    expectPlace("Corner", {9, -5}, 0);       // polygon at (608, 320)
    EXPECT_FLOAT_EQ(object("Crate1").transform().localPosition().z, 2) << "the property z";
    EXPECT_FALSE(object("Zone").activeSelf()) << "visible: false";
}

TEST_F(TiledMapTest, TilesSetTheirSpriteAndSizeAndTakeTheLayersDefaults) {
    const auto* ground = object("GameObject").getComponent<SpriteRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sprite, "green_square");
    // The tile's 64 x 64 pixels at 32 pixels to a unit.
    EXPECT_EQ(ground->size, (Vec2{2, 2}));
    EXPECT_EQ(ground->sortingOrder, -10) << "the Ground layer's default";
    const auto* flag = object("Flag").getComponent<SpriteRenderer>();
    EXPECT_EQ(flag->sprite, "red_square");
    EXPECT_EQ(flag->size, (Vec2{1, 2}));
    EXPECT_EQ(flag->sortingOrder, 3) << "the object's own property wins";
    EXPECT_FALSE(flag->flipX);
    EXPECT_TRUE(object("Mirror").getComponent<SpriteRenderer>()->flipX) << "a gid flipped horizontally";
}

TEST_F(TiledMapTest, PropertiesSetTheTemplatesComponentsAndReferToPlacedObjects) {
    GameObject& crate = object("Crate1");
    ASSERT_EQ(crate.components().size(), 2u) << "the template's SpriteRenderer and BoxCollider2D, none added";
    const auto* renderer = crate.getComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, "white_square") << "the template's";
    EXPECT_EQ(renderer->size, (Vec2{1.5f, 2.5f})) << "a Vec2 property";
    // Tiled's #AARRGGBB.
    EXPECT_FLOAT_EQ(renderer->color.r, 1);
    EXPECT_FLOAT_EQ(renderer->color.g, 0);
    // The alpha byte comes first in the text: 128 of 255 is about 0.502.
    EXPECT_NEAR(renderer->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(crate.tag(), "Cargo");
    const auto* seeker = object("Seeker").getComponent<SpriteHole>();
    ASSERT_NE(seeker, nullptr) << "a plain object gets the component";
    // Compares addresses, so the target must be the very object placed in the scene and not
    // another copy of its template.
    EXPECT_EQ(seeker->target.get(), &crate);
    EXPECT_FLOAT_EQ(seeker->radius, 2.5f);
    EXPECT_FALSE(seeker->enabled()) << "SpriteHole.enabled";
    EXPECT_EQ(seeker->gameObject().layer(), t->content().layerIndex("Enemy"));
    EXPECT_EQ(seeker->gameObject().transform().localScale(), (Vec3{2, 3, 1})) << "a Vec3 property";
}

TEST_F(TiledMapTest, WallsBecomeStaticColliders) {
    // Map objects without a name are all called GameObject, so the wall shares its name with a
    // ground tile and a search by path could return the tile. Asking for a BoxCollider2D as well
    // tells them apart.
    GameObject* top = nullptr;
    for (std::size_t i = 0; i < t.scene().rootCount(); ++i) {
        if (t.scene().root(i)->getComponent<BoxCollider2D>() && t.scene().root(i)->name() == "GameObject") top = t.scene().root(i);
    }
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getComponent<BoxCollider2D>()->size, (Vec2{20, 1}));
    // The map's top edge is at y = 5, and a wall one unit high that touches it has its centre at
    // 4.5.
    EXPECT_NEAR(top->transform().position().y, 4.5f, 1e-5);
    EXPECT_EQ(top->tag(), "Wall") << "the Walls layer's default, through its group";
    const auto* corner = object("Corner").getComponent<PolygonCollider2D>();
    ASSERT_NE(corner, nullptr);
    // Corners are divided by 32 and their y is negated: (32, -64) in Tiled becomes (1, 2).
    EXPECT_EQ(corner->points, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 2}})) << "Tiled's y down, the world's up";
}

TEST_F(TiledMapTest, TemplateChildrenStandAroundThePlayerStartInItsPlace) {
    // The PlayerStart is at (352, 128), world (1, 1), turned 90 clockwise,
    // the last object of Units: the children come after the Ground's three
    // tiles and Units' four objects, before the Walls.
    ASSERT_EQ(t.scene().rootCount(), 11u);
    EXPECT_EQ(t.scene().root(6)->name(), "Goal");
    EXPECT_EQ(t.scene().root(7)->name(), "Eye");
    EXPECT_EQ(t.scene().root(8)->name(), "Keeper");
    EXPECT_EQ(t.scene().root(10)->name(), "Corner");
    // A turn of -90 takes the offset (0, 2) to (2, 0), and adding the start at (1, 1) gives (3,
    // 1).
    expectPlace("Eye", {3, 1}, -90);     // (0, 2) from the start, turned with it
    // The offset (1, 0) turns to (0, -1), giving (1, 0); the rotation is -90 + 10 = -80.
    expectPlace("Keeper", {1, 0}, -80);  // (1, 0), its own 10 degrees added
    const auto* keeper = object("Keeper").getComponent<SpriteHole>();
    EXPECT_EQ(keeper->target.get(), &object("Eye")) << "a reference inside the template points at the placed copy";
    EXPECT_FLOAT_EQ(keeper->radius, 4) << "the map's own SpriteHole.radius";
    EXPECT_EQ(t->find("PlayerStart"), nullptr);
    EXPECT_EQ(t->find("MapHolder"), nullptr) << "the holder itself is no object of the scene";
}

TEST_F(TiledMapTest, AVariantTemplateKeepsItsOwnChildAndReference) {
    GameObject& goal = object("Goal");
    // Asserted, because the lines below use the child without checking it again.
    ASSERT_NE(goal.findChild("Marker"), nullptr);
    EXPECT_EQ(goal.getComponent<SpriteRenderer>()->sprite, "white_square") << "the base template's";
    EXPECT_EQ(goal.getComponent<SpriteHole>()->target.get(), goal.findChild("Marker"));
    EXPECT_EQ(goal.findChild("Marker")->getComponent<SpriteRenderer>()->sortingOrder, 7) << "a child's setting by its path";
}

TEST_F(TiledMapTest, TheTilesSpritesAreMadeReadyWithTheScene) {
    const SceneAssets assets = collectSceneAssets(t->content(), t.scene());
    ASSERT_TRUE(assets.sprites.contains("red_square"));
    // The longer side counts, as for sprites in other scenes.
    EXPECT_FLOAT_EQ(assets.sprites.at("red_square").world, 2) << "drawn 1 x 2";
    EXPECT_TRUE(assets.sprites.contains("green_square"));
}

TEST(TiledMapFiles, AMapIsReadBeforeASceneOfTheSameNameAndListedOnce) {
    registerEngineComponents();
    namespace fs = std::filesystem;
    const fs::path fixtures = fs::path(SNOWFRONT_TEST_DATA) / "content";
    TempFolder dir;
    fs::create_directory_symlink(fixtures / "prefabs", dir.path() / "prefabs");
    fs::create_directory_symlink(fixtures / "sprites", dir.path() / "sprites");
    fs::create_directory_symlink(fixtures / "maps", dir.path() / "maps");
    fs::copy_file(fixtures / "project.json", dir.path() / "project.json");
    fs::create_directories(dir.path() / "scenes");
    const std::string scene = R"({"format": "snowfront-scene", "version": 1, "objects": [{"name": "FromScene"}]})";
    // The same name as the map, but with an object FromScene that the map lacks, so the objects
    // found after a load tell which file was read.
    std::ofstream(dir.path() / "scenes" / "MapFixture.json") << scene;
    std::ofstream(dir.path() / "scenes" / "Menu.json") << scene;
    std::ofstream(dir.path() / "scenes" / "Notes.txt") << "not a scene";
    // MapFixture exists both as a map and as a scene but appears once, and Notes.txt is left out
    // because of its extension.
    EXPECT_EQ(Content::sceneNames(dir.path()), (std::vector<std::string>{"MapFixture", "Menu"}));
    TestEngine t(PlatformKind::Android, dir.path());
    t->loadSceneNow("MapFixture");
    EXPECT_NE(t->find("Crate1"), nullptr);
    EXPECT_EQ(t->find("FromScene"), nullptr);
    t->loadSceneNow("Menu");
    // Also shows that the scene text itself is valid, so FromScene was missing above because the
    // map was chosen and not because the scene could not be read.
    EXPECT_NE(t->find("FromScene"), nullptr);
}

TEST(TiledMapFiles, TheCommandLineOpensAMapByItsPath) {
    registerEngineComponents();
    TestEngine t;
    t->loadStartScene(std::string(SNOWFRONT_TEST_DATA) + "/content/maps/MapFixture.tmj");
    EXPECT_EQ(t->activeSceneName(), "MapFixture");
    EXPECT_NE(t->find("Crate1"), nullptr);
}

// What Tiled writes (tilesets embedded, the images' paths rewritten from
// another folder, class names of properties dropped) reads as the map it came from.
TEST_F(TiledMapTest, TiledsOwnExportReadsAsTheSameObjects) {
    TempFolder out;
    const auto exported =
        testing_support::exportWithTiled(std::filesystem::path(SNOWFRONT_TEST_DATA) / "content/maps/MapFixture.tmj", out.path());
    ASSERT_FALSE(exported.empty()) << "tiled --export-map failed (scripts/setup installs tiled)";
    std::ifstream in(exported);
    const Json file = Json::parse(in);
    // Makes sure the export really differs from the source in this respect; otherwise the
    // comparison below would not cover embedded tilesets.
    ASSERT_FALSE(file["tilesets"][0].contains("source")) << "the tileset is embedded";
    TestEngine copy;
    copy->loadSceneFileNow(exported);
    // The two engines hold the scenes side by side, and their text dumps must match in full.
    EXPECT_EQ(dumpObjects(*copy, "", ""), dumpObjects(*t, "", ""));
    // Two empty scenes would also give equal dumps, so this makes sure there was something to
    // compare.
    EXPECT_GT(t.scene().rootCount(), 8u);
}

}  // namespace
