/*
 * Checks that a Tiled map with one mistake in it is refused with a message that says where the
 * mistake is. Each case in a table edits a freshly parsed copy of a valid fixture map; the test
 * then writes the result as Broken.tmj into a temporary content folder, loads it through Content
 * and compares the start of the ContentError with the expected text. The helpers find objects in
 * the nested layers by id and add properties, so a case can be a single line. The cases depend on
 * the ids, the names and the order of properties in MapFixture.tmj.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/content/Content.h"
#include "engine/core/Registry.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// One change to the fixture map that must refuse it, and the start of the message.
struct BrokenMap {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Edits the parsed map in place. It may add, change or remove members, or replace the whole
    // document as NotAMap does.
    std::function<void(Json&)> breakIt;
    // Only a prefix of the full message, so a case can leave out the end of the wording, as
    // ClassInTiled19Key does after the class name.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenMap. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenMap& c, std::ostream* os) { *os << c.name; }

// Searches depth first and returns a reference into the map itself, so that edits through it reach
// the file written later. The first object with the id wins. The reference holds only until the
// list that contains the object grows or shrinks.
Json& objectById(Json& layers, int id) {
    for (Json& layer : layers) {
        if (layer.contains("layers")) {
            // The recursive call throws when a group lacks the id. That is no failure yet, as a
            // later layer may have it, so the exception is dropped and the search goes on.
            try {
                return objectById(layer["layers"], id);
            } catch (const std::out_of_range&) {
            }
        }
        // A group without an object list gets a null member here, because the non-const lookup
        // inserts it; iterating null runs the loop zero times.
        for (Json& o : layer["objects"]) {
            if (o["id"] == id) return o;
        }
    }
    // Reached only when no layer at this level or below has the id. At the top level it ends the
    // test with an error, so a case that names a wrong id can't pass unnoticed.
    throw std::out_of_range("no object " + std::to_string(id));
}

Json& objectOf(Json& map, int id) { return objectById(map["layers"], id); }

Json property(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Works on a holder without properties too: the lookup creates a null member and push_back turns
// null into a list.
void addProperty(Json& holder, Json p) { holder["properties"].push_back(std::move(p)); }

class TiledMapErrorsTest : public ::testing::TestWithParam<BrokenMap> {
protected:
    // Runs before each case, so no case sees another's edits. The prefabs and sprites are only
    // read and can be links to the fixtures, while maps must be a real folder, since Broken.tmj is
    // written into it and must not land among the fixtures.
    void SetUp() override {
        registerEngineComponents();
        const fs::path fixtures = fs::path(SNOWFRONT_TEST_DATA) / "content";
        fs::create_directory_symlink(fixtures / "prefabs", dir.path() / "prefabs");
        fs::create_directory_symlink(fixtures / "sprites", dir.path() / "sprites");
        fs::copy_file(fixtures / "project.json", dir.path() / "project.json");
        fs::create_directories(dir.path() / "maps");
        // The map names its tileset by a path relative to its own folder, so the tileset has to
        // stand beside Broken.tmj. By the same rule "../../art.tsj" climbs from maps past the
        // content folder, which TilesetOutsideTheFolder relies on.
        fs::copy_file(fixtures / "maps" / "art.tsj", dir.path() / "maps" / "art.tsj");
        std::ifstream in(fixtures / "maps" / "MapFixture.tmj");
        map = Json::parse(in);
    }
    TempFolder dir;
    Json map;
};

TEST_P(TiledMapErrorsTest, IsRefusedNamingTheLayerObjectAndProperty) {
    GetParam().breakIt(map);
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before Content reads it.
    std::ofstream(dir.path() / "maps" / "Broken.tmj") << map.dump(1);
    Content content(dir.path(), Registry::global());
    try {
        content.loadScene("Broken");
        FAIL() << "the map was read";
    } catch (const ContentError& e) {
        // Cuts the message to the length of the expected text before comparing. A message shorter
        // than that stays whole and so fails, and the full text is printed on a mismatch.
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().message).size()), GetParam().message) << e.what();
    }
}

// Several cases pick a property by its position, so reordering the fixture would break them. In
// object 4 the first two are SpriteRenderer.color and SpriteRenderer.size, in object 6
// SpriteHole.radius and SpriteHole.target, and on the map itself SpriteHole.radius and template.
// Layer 0 is Ground and layer 1 is Units.
const BrokenMap brokenMaps[] = {
    {"UnknownClass", [](Json& m) { objectOf(m, 4)["type"] = "Nope"; },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": class "Nope": there is no template named 'Nope')"},
    {"UnknownClassUnnamed", [](Json& m) { objectOf(m, 1)["type"] = "Nope"; },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": unknown class "Nope")"},
    {"ClassInTiled19Key", [](Json& m) { objectOf(m, 4)["class"] = "Nope"; },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": class "Nope")"},
    {"UnknownSetting", [](Json& m) { addProperty(objectOf(m, 4), property("SpriteRenderer.colour", "color", "#ff00ff00")); },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": property "SpriteRenderer.colour": unknown setting 'colour')"},
    {"UnknownComponent", [](Json& m) { addProperty(objectOf(m, 6), property("Nope.speed", "float", 1)); },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "Nope.speed": unknown component 'Nope')"},
    {"UnknownPlainProperty", [](Json& m) { addProperty(objectOf(m, 6), property("speed", "float", 1)); },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "speed": unknown property)"},
    {"WrongType", [](Json& m) { objectOf(m, 6)["properties"][0] = property("SpriteHole.radius", "bool", true); },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.radius": expected a number, found true)"},
    {"WrongTypeFromTheLayer", [](Json& m) { m["layers"][0]["properties"][0] = property("SpriteRenderer.sortingOrder", "string", "low"); },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": property "SpriteRenderer.sortingOrder" (from the layer): expected a whole number)"},
    {"TagNotText", [](Json& m) { objectOf(m, 4)["properties"][2] = property("tag", "int", 3); },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": property "tag": expected a text, found 3)"},
    {"ReferenceToNothing", [](Json& m) { objectOf(m, 6)["properties"][1]["value"] = 99; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.target": refers to object 99, which the map does not have)"},
    {"ReferenceToASharedName", [](Json& m) { objectOf(m, 5)["name"] = "Crate1"; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.target": refers to object 4 "Crate1", but 2 root objects have that name)"},
    {"ReferenceSharingATemplateChildsName", [](Json& m) { objectOf(m, 4)["name"] = "Eye"; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.target": refers to object 4 "Eye", but 2 root objects)"},
    {"MissingChild", [](Json& m) { objectOf(m, 7)["properties"][0]["name"] = "Flag/SpriteRenderer.sortingOrder"; },
     R"(maps/Broken.tmj: layer "Units", object 7 "Goal": property "Flag/SpriteRenderer.sortingOrder": the object has no child 'Flag')"},
    {"ChildWithoutTheClass", [](Json& m) { objectOf(m, 7)["properties"][0]["name"] = "Marker/BoxCollider2D.isTrigger"; },
     R"(maps/Broken.tmj: layer "Units", object 7 "Goal": property "Marker/BoxCollider2D.isTrigger": the child 'Marker' carries no BoxCollider2D)"},
    {"ChildSettingOnALayer", [](Json& m) { m["layers"][0]["properties"][0]["name"] = "Marker/SpriteRenderer.sortingOrder"; },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": property "Marker/SpriteRenderer.sortingOrder" (from the layer): a child's setting is given only on an object)"},
    {"UnknownVectorClass", [](Json& m) { objectOf(m, 4)["properties"][1]["propertytype"] = "Rect"; },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": property "SpriteRenderer.size": unknown property class "Rect")"},
    {"BadColour", [](Json& m) { objectOf(m, 4)["properties"][0]["value"] = "red"; },
     R"(maps/Broken.tmj: layer "Units", object 4 "Crate1": property "SpriteRenderer.color": expected a colour #AARRGGBB, found "red")"},
    {"TilesetOutsideTheFolder", [](Json& m) { m["tilesets"][0]["source"] = "../../art.tsj"; },
     R"(maps/Broken.tmj: tileset "../../art.tsj": the tileset lies outside the content folder)"},
    {"TileInNoTileset", [](Json& m) { objectOf(m, 1)["gid"] = 9; },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": tile 9 is in no tileset of the map)"},
    {"FlippedVertically", [](Json& m) { objectOf(m, 1)["gid"] = 1 + 0x40000000LL; },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": a tile flipped vertically or diagonally)"},
    {"TwoPlayerStarts",
     [](Json& m) {
         // A copy, not a reference: changing the id below must leave the first PlayerStart as it
         // is.
         Json second = objectOf(m, 8);
         // With the copied id 8 the map would also break the rule that DuplicateId tests, and the
         // message could be about that instead.
         second["id"] = 11;
         m["layers"][1]["objects"].push_back(second);
     },
     R"(maps/Broken.tmj: layer "Units", object 11 "": a second PlayerStart)"},
    {"NoPlayerStart", [](Json& m) { m["layers"][1]["objects"].erase(4); },
     R"(maps/Broken.tmj: map property "template": the map has no PlayerStart point)"},
    {"MapSettingNoTemplateRootCarries", [](Json& m) { m["properties"][0]["name"] = "BoxCollider2D.isTrigger"; },
     R"(maps/Broken.tmj: map property "BoxCollider2D.isTrigger": no root object of the template carries a BoxCollider2D)"},
    {"MapSettingOfTheWrongType", [](Json& m) { m["properties"][0]["value"] = "wide"; },
     R"(maps/Broken.tmj: map property "SpriteHole.radius": expected a number)"},
    {"UnknownMapProperty", [](Json& m) { addProperty(m, property("tag", "string", "x")); },
     R"(maps/Broken.tmj: map property "tag": unknown map property)"},
    {"UnknownTemplate", [](Json& m) { m["properties"][1]["value"] = "Nope"; },
     R"(maps/Broken.tmj: map property "template": unknown class "Nope")"},
    {"NotOrthogonal", [](Json& m) { m["orientation"] = "isometric"; }, R"(maps/Broken.tmj: expected an orthogonal map)"},
    {"WrongTileSize", [](Json& m) { m["tilewidth"] = 16; }, R"(maps/Broken.tmj: expected tilewidth 32)"},
    {"Infinite", [](Json& m) { m["infinite"] = true; }, R"(maps/Broken.tmj: expected a map of fixed size)"},
    {"TileLayer",
     [](Json& m) {
         // Added to the map's own list of layers, so the message names it plainly as "Tiles",
         // without a group in front as in "Edges/Walls".
         m["layers"].push_back({{"name", "Tiles"}, {"type", "tilelayer"}, {"data", {1}}});
     },
     R"(maps/Broken.tmj: layer "Tiles": expected an object layer or a group)"},
    {"Ellipse", [](Json& m) { objectOf(m, 5)["ellipse"] = true; },
     R"(maps/Broken.tmj: layer "Units", object 5 "Zone": a Tiled ellipse object)"},
    {"PolygonOffTheWalls", [](Json& m) { objectOf(m, 5)["polygon"] = objectOf(m, 10)["polygon"]; },
     R"(maps/Broken.tmj: layer "Units", object 5 "Zone": a polygon, which is read only on the Walls layer)"},
    {"PolygonNotConvex",
     [](Json& m) {
         // Four corners are within the allowed count, so only the shape is wrong. The third corner
         // is a dent: the cross product of the edges is -512 at (64, 0) but +1792 at (32, -8), and
         // a convex outline would keep one sign.
         objectOf(m, 10)["polygon"] = {{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}, {{"x", 32}, {"y", -8}}, {{"x", 32}, {"y", -64}}};
     },
     R"(maps/Broken.tmj: layer "Edges/Walls", object 10 "Corner": polygon: expected the corners of a convex polygon)"},
    {"PolygonOfNinePoints",
     [](Json& m) {
         Json points = Json::array();
         // Steps of 0.698 radians, about 40 degrees, spread the nine points evenly round a circle
         // of radius 32. The polygon is therefore convex, and only its count, one above 8, can
         // refuse it.
         for (int i = 0; i < 9; ++i) points.push_back({{"x", 32 * std::cos(i * 0.698)}, {"y", 32 * std::sin(i * 0.698)}});
         objectOf(m, 10)["polygon"] = points;
     },
     R"(maps/Broken.tmj: layer "Edges/Walls", object 10 "Corner": polygon: expected a list of 3 to 8 corners)"},
    {"LayerNotAnObject", [](Json& m) { m["layers"].push_back(3); }, R"(maps/Broken.tmj: expected a layer, found 3)"},
    {"PropertiesNotAList", [](Json& m) { objectOf(m, 6)["properties"] = "radius"; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": expected a list of properties, found "radius")"},
    {"PropertyWithoutValue", [](Json& m) { objectOf(m, 6)["properties"][0].erase("value"); },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.radius": the property has no value)"},
    {"UnknownPropertyType", [](Json& m) { objectOf(m, 6)["properties"][0]["type"] = "file"; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": property "SpriteHole.radius": unknown property type "file")"},
    {"PositionNotANumber", [](Json& m) { objectOf(m, 6)["x"] = "left"; },
     R"(maps/Broken.tmj: layer "Units", object 6 "Seeker": expected a number as x, found "left")"},
    {"GidNotANumber", [](Json& m) { objectOf(m, 1)["gid"] = "one"; },
     R"(maps/Broken.tmj: layer "Ground", object 1 "": expected a tile number as gid, found "one")"},
    {"TilesetInXml", [](Json& m) { m["tilesets"][0]["source"] = "art.tsx"; },
     R"(maps/Broken.tmj: tileset "art.tsx": expected a JSON tileset (.tsj))"},
    {"TilesetMissing", [](Json& m) { m["tilesets"][0]["source"] = "other.tsj"; },
     R"(maps/Broken.tmj: tileset "other.tsj": there is no such tileset file)"},
    {"TilesetOfOneImage",
     [](Json& m) {
         // Replaces the reference to a file by an embedded tileset. It has no source, so the
         // message identifies it by its name, "sheet".
         m["tilesets"][0] = {{"firstgid", 1}, {"name", "sheet"}, {"image", "sheet.png"}};
     },
     R"(maps/Broken.tmj: tileset "sheet": expected a collection of images)"},
    {"NotAMap", [](Json& m) { m = Json::array(); }, R"(maps/Broken.tmj: expected a Tiled map ("type": "map"))"},
    {"DuplicateId", [](Json& m) { objectOf(m, 5)["id"] = 4; },
     R"(maps/Broken.tmj: layer "Units", object 4 "Zone": another object has the same id)"},
};

// The last argument names each test after its case instead of its index, so one can be run alone
// by a filter such as *TilesetMissing.
INSTANTIATE_TEST_SUITE_P(Maps, TiledMapErrorsTest, ::testing::ValuesIn(brokenMaps),
                         [](const ::testing::TestParamInfo<BrokenMap>& p) { return std::string(p.param.name); });

}  // namespace
