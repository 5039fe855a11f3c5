/*
 * Turns the JSON of a Tiled map into a scene description of the engine's own format, all of it
 * while a TiledMap is constructed. The map is checked first, then its tilesets, objects and
 * template are read into tables, and then each placed object is written out as scene JSON.
 * References are resolved by name from those tables, so the ids and names of the whole map have to
 * be gathered before the first object is written. Along the way, JSON pointers into the
 * description are noted with the layer, object or property they came from, and placeOf() leads an
 * error in the description back to the map. The tables point into the map's JSON, which has to
 * stay alive and unchanged until the constructor is done.
 */
#include "engine/content/TiledMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Tiled keeps a tile's flips in the top bits of its gid.
constexpr long long flippedHorizontally = 0x80000000LL;
constexpr long long otherFlips = 0x70000000LL;  // vertical, diagonal, and the hexagonal turn
// The tile number that is left when the four flag bits above it are off: 0x80000005 is tile 5,
// flipped horizontally.
constexpr long long gidMask = 0x0fffffffLL;

// Shown when properties() meets a name it does not know, so it has to change together with the
// names accepted there.
constexpr const char* knownPlainProperties = "tag, layer, z, scale, <Component>.<setting>, <child>/<Component>.<setting>";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A value as it appears in an error message, at most 60 bytes: longer text keeps its first 57 and
// gets three dots.
std::string shorten(const Json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// A key that is missing and one that holds something other than text both give the fallback, so
// callers that need to tell them apart check for themselves.
std::string textOr(const Json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A sprite is named by its file below the sprites folder, without the
// extension ("../sprites/tree.svg" -> "tree"), whichever folder the map or
// an exported copy of it refers from.
std::string spriteName(const std::string& image) {
    const std::filesystem::path path(image);
    std::vector<std::string> parts;
    for (const auto& part : path) parts.push_back(part.string());
    std::size_t from = parts.size();
    // Searches from the end, so the innermost "sprites" folder counts:
    // "a/sprites/b/sprites/ui/x.png" gives "ui/x".
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (parts[i] == "sprites") {
            from = i + 1;
            break;
        }
    }
    // Reached without a "sprites" folder, or with nothing after it; the bare file name then has to
    // do. An empty path also ends here, before parts.back() would be read.
    if (from >= parts.size()) return path.stem().string();
    std::string name;
    for (std::size_t i = from; i + 1 < parts.size(); ++i) name += parts[i] + "/";
    return name + std::filesystem::path(parts.back()).stem().string();
}

// Returns a reference, not a copy as Json::value() would: collect() keeps the addresses of objects
// it reaches through this. The shared empty array makes a missing key loop zero times.
const Json& member(const Json& object, const char* key) {
    static const Json none = Json::array();
    auto it = object.find(key);
    return it != object.end() ? *it : none;
}

// Compares the paths as text, without looking at the disk. Only the first step of the relative
// path is tested for "..", so the caller has to pass a normalized path: "/a/content/maps/t.tsj" is
// "maps/t.tsj" within "/a/content", while "/a/t.tsj" is "../t.tsj" and refused.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

}  // namespace

TiledMap::TiledMap(const Json& map, const std::filesystem::path& file, std::string shownName, Content& content)
    : file_(std::move(shownName)), content_(content) {
    // The order of these steps matters: checkMap() sets the width and height that positions need,
    // collect() finds the PlayerStart and counts the names, and readTemplate() needs the first and
    // adds to the second.
    checkMap(map);
    readTilesets(map, file, content.directory());
    if (map.contains("layers")) {
        if (!map["layers"].is_array()) fail("", "expected a list of layers, found " + shorten(map["layers"]));
        collect(map["layers"], "", {});
    }
    readTemplate(map);

    scene_ = {{"format", "snowfront-scene"}, {"version", 1}, {"objects", Json::array()}};
    if (!templateName_.empty()) {
        // Not null here, since readTemplate() refuses a template without a PlayerStart.
        const Json& start = *start_;
        Json holder = {{"prefab", templateName_}, {"rotation", -start.value("rotation", 0.0)}, {"components", Json::array()}};
        // Tiled measures pixels from the top left corner with y down; the scene measures units
        // from the map's centre with y up. On a map of 20 by 10 tiles the corner (0, 0) becomes
        // (-10, 5). Turning the y axis over also reverses the sense of a rotation, hence its minus
        // sign above.
        holder["position"] = {start.value("x", 0.0) / pixelsPerUnit - width_ / 2, height_ / 2 - start.value("y", 0.0) / pixelsPerUnit};
        note("/holder", "map property \"template\"");
        if (map.contains("properties")) properties({&map["properties"]}, true, holder, "/holder", "", true);
        scene_["holder"] = std::move(holder);
    } else if (map.contains("properties")) {
        // Without a template there is nothing a map property could set, so this call serves to
        // refuse the ones that are there; what it is given to fill is dropped.
        Json none = Json::object();
        properties({&map["properties"]}, true, none, "/holder", "", true);
    }
    for (const Placed& p : placed_) {
        // The PlayerStart is kept among the placed objects to mark its position in the order, but
        // makes no object itself.
        if (p.object == start_) {
            // The template's objects take the PlayerStart's place in the order
            // of the scene, in which they start and draw their random numbers.
            if (scene_.contains("holder")) scene_["holder"]["at"] = scene_["objects"].size();
            continue;
        }
        // Counts the objects written so far, not the placed ones, because the PlayerStart is
        // skipped; the noted pointers have to match the finished list.
        const std::string at = "/objects/" + std::to_string(scene_["objects"].size());
        scene_["objects"].push_back(object(p, at));
    }
}

// Never returns. Checks throughout the class rely on that and use the value right after testing
// it.
void TiledMap::fail(const std::string& place, const std::string& problem) const { throw ContentError(file_, place, problem); }

// Refuses the kinds of map whose coordinates or drawing order the conversion does not handle. A
// missing render order or "infinite" key passes as the usual case, whereas a missing size or
// orientation does not.
void TiledMap::checkMap(const Json& map) {
    if (!map.is_object() || textOr(map, "type") != "map") fail("", "expected a Tiled map (\"type\": \"map\")");
    if (textOr(map, "orientation") != "orthogonal")
        fail("", "expected an orthogonal map, found orientation " + shorten(map.value("orientation", Json())));
    if (map.contains("renderorder") && textOr(map, "renderorder") != "right-down")
        fail("", "expected render order \"right-down\", found " + shorten(map["renderorder"]));
    if (map.value("infinite", Json(false)) != false) fail("", "expected a map of fixed size, found an infinite one");
    for (const char* key : {"tilewidth", "tileheight"}) {
        // A missing key reads as null, which differs from 32 and is refused too.
        if (map.value(key, Json()) != Json(32))
            fail("", std::string("expected ") + key + " 32 (one world unit), found " + shorten(map.value(key, Json())));
    }
    for (const char* key : {"width", "height"}) {
        const Json& n = map.value(key, Json());
        if (!n.is_number_integer() || n.get<long long>() <= 0 || n.get<long long>() > 100000)
            fail("", std::string("expected the map's ") + key + " in tiles, found " + shorten(n));
    }
    // Kept in tiles, which are world units since a tile is one unit wide. The limit of 100000 is
    // well within the whole numbers a float holds exactly.
    width_ = map["width"].get<float>();
    height_ = map["height"].get<float>();
}

// Fills tilesets_ from files beside the map or from tilesets embedded in it. Their order does not
// matter, as sprite() compares the first gids itself.
void TiledMap::readTilesets(const Json& map, const std::filesystem::path& file, const std::filesystem::path& contentFolder) {
    if (!map.contains("tilesets")) return;
    if (!map["tilesets"].is_array()) fail("", "expected a list of tilesets, found " + shorten(map["tilesets"]));
    const std::filesystem::path mapFolder = std::filesystem::absolute(file).parent_path();
    for (const Json& entry : map["tilesets"]) {
        if (!entry.is_object() || !entry.contains("firstgid") || !entry["firstgid"].is_number_integer())
            fail("", "expected a tileset with its firstgid, found " + shorten(entry));
        Tileset tileset;
        if (entry.contains("source")) {
            const std::string source = textOr(entry, "source");
            const std::string place = "tileset " + quoted(source);
            // Normalizing folds each ".." before inside() looks at the path. An absolute source
            // replaces the map's folder in this join and has to pass the same test.
            const std::filesystem::path path = (mapFolder / source).lexically_normal();
            // Read only from the content folder (or, for a map named on the
            // command line, its own folder): game data never reaches outside it.
            if (!inside(path, std::filesystem::absolute(contentFolder)) && !inside(path, mapFolder))
                fail(place, "the tileset lies outside the content folder");
            if (path.extension() != ".tsj" && path.extension() != ".json") fail(place, "expected a JSON tileset (.tsj)");
            if (!std::filesystem::exists(path)) fail(place, "there is no such tileset file");
            tileset = readTileset(content_.readJsonFile(path, file_ + ": " + place), place);
        } else {
            tileset = readTileset(entry, "tileset " + quoted(textOr(entry, "name")));
        }
        // The first gid belongs to the map's entry, not to the tileset, which may be shared by
        // maps that number it differently; so it is set after either kind of reading.
        tileset.firstGid = entry["firstgid"].get<long long>();
        tilesets_.push_back(std::move(tileset));
    }
}

// Maps each tile's own id to its sprite name. Ids need not be consecutive in a collection of
// images, so they are looked up by key, not by position.
TiledMap::Tileset TiledMap::readTileset(const Json& tileset, const std::string& place) const {
    if (!tileset.is_object()) fail(place, "expected a tileset");
    if (tileset.contains("image")) fail(place, "expected a collection of images, found one image cut into tiles");
    Tileset out;
    for (const Json& tile : tileset.value("tiles", Json::array())) {
        if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_number_integer() || !tile.contains("image") ||
            !tile["image"].is_string())
            fail(place, "expected a tile with an id and an image, found " + shorten(tile));
        out.sprites[tile["id"].get<long long>()] = spriteName(tile["image"].get<std::string>());
    }
    return out;
}

// Walks the layers depth first in file order, which becomes the order of the scene's objects. The
// property lists of the enclosing groups come along from the outermost inwards, so that an inner
// layer's value wins over an outer one's in properties().
void TiledMap::collect(const Json& layers, const std::string& outer, std::vector<const Json*> defaults) {
    for (const Json& layer : layers) {
        if (!layer.is_object()) fail(outer.empty() ? "" : "layer " + quoted(outer), "expected a layer, found " + shorten(layer));
        const std::string name = textOr(layer, "name");
        const std::string path = outer.empty() ? name : outer + "/" + name;
        const std::string place = "layer " + quoted(path);
        const std::string type = textOr(layer, "type");
        std::vector<const Json*> here = defaults;
        if (layer.contains("properties")) here.push_back(&layer["properties"]);
        if (type == "group") {
            collect(member(layer, "layers"), path, here);
            continue;
        }
        if (type != "objectgroup")
            fail(place, "expected an object layer or a group, found a layer of type " + quoted(type) + " (place tiles as tile objects)");
        // The objects are kept by address: read in place, never from a copy.
        for (const Json& object : member(layer, "objects")) {
            if (!object.is_object() || !object.contains("id") || !object["id"].is_number_integer())
                fail(place, "expected an object with an id, found " + shorten(object));
            Placed p;
            p.object = &object;
            p.layer = path;
            // Looks at the layer's own name, not its path: "Level/Walls" counts, but a layer
            // "Rocks" in a group "Walls" does not.
            p.onWalls = name == "Walls";
            p.defaults = here;
            p.id = object["id"].get<int>();
            p.className = textOr(object, "class");
            // Tiled has written an object's class under either of these keys.
            if (p.className.empty()) p.className = textOr(object, "type");
            const std::string objectPlace = place + ", object " + std::to_string(p.id) + " " + quoted(textOr(object, "name"));
            if (byId_.contains(p.id)) fail(objectPlace, "another object has the same id");
            if (p.className == "PlayerStart") {
                if (start_) fail(objectPlace, "a second PlayerStart; a map has exactly one");
                if (object.value("point", Json()) != true) fail(objectPlace, "expected the PlayerStart as a point");
                // Checked here because the constructor reads these with a numeric default, and a
                // value of another type would raise the JSON library's own error, one without a
                // place in the map.
                for (const char* key : {"x", "y", "rotation"}) {
                    if (!object.value(key, Json(0)).is_number()) fail(objectPlace, std::string("expected a number as ") + key);
                }
                if (object.contains("properties") && !object["properties"].empty()) fail(objectPlace, "a PlayerStart takes no properties");
                start_ = &object;
            } else {
                p.finalName = textOr(object, "name");
                // The name the object will have in the scene: its own, else that of its template's
                // root, else "GameObject". It has to agree with what the scene really gives an
                // unnamed object, since references are written with it.
                if (p.finalName.empty()) p.finalName = p.className.empty() ? "GameObject" : templateRootName(p.className, objectPlace);
                ++nameCounts_[p.finalName];
            }
            // An index, not a pointer, as placed_ is still growing.
            byId_[p.id] = placed_.size();
            placed_.push_back(std::move(p));
        }
    }
}

// Finds the template named by the map and insists that it and the PlayerStart come together. An
// empty name counts as none, and of several such properties the last one holds.
void TiledMap::readTemplate(const Json& map) {
    const std::string place = "map property \"template\"";
    for (const Json& property : map.value("properties", Json::array())) {
        if (!property.is_object() || textOr(property, "name") != "template") continue;
        if (textOr(property, "type", "string") != "string" || !property.contains("value") || !property["value"].is_string())
            fail(place, "expected a template name as text, found " + shorten(property.value("value", Json())));
        templateName_ = property["value"].get<std::string>();
    }
    if (templateName_.empty()) {
        if (start_) fail("", "a PlayerStart, but no map property \"template\" to place at it");
        return;
    }
    if (!start_) fail(place, "the map has no PlayerStart point to place the template at");
    // Called for its checks: a bad or unknown name fails here with the property's place, before
    // the template is used below.
    templateRootName(templateName_, place);
    const GameObject* holder = content_.prefab(templateName_);
    // The template's children count as root objects of the scene, but its own root does not. If a
    // child and a map object are both called "Gate", the count is 2 and reference() refuses the
    // name as ambiguous.
    for (std::size_t i = 0; i < holder->childCount(); ++i) ++nameCounts_[holder->child(i)->name()];
}

// Loads the template if need be and gives its root's name, which may differ from the template's. A
// FieldError from the loading is reported at the given place in the map.
std::string TiledMap::templateRootName(const std::string& className, const std::string& place) {
    if (!Content::isValidName(className))
        fail(place, "class " + quoted(className) + " is not a template name (letters, digits, '_' and '-')");
    try {
        return content_.prefab(className)->name();
    } catch (const FieldError& e) {
        fail(place, "unknown class " + quoted(className) + ": " + e.what());
    }
}

// Builds the scene JSON of one placed object; `at` is the JSON pointer it will have there. The
// shape decides the position and a first component, then the properties are laid over the result.
Json TiledMap::object(const Placed& p, const std::string& at) {
    const Json& o = *p.object;
    const std::string name = textOr(o, "name");
    const std::string base = "layer " + quoted(p.layer) + ", object " + std::to_string(p.id) + " " + quoted(name);
    note(at, base);
    // An ellipse or a text has a width and height like a rectangle and would otherwise pass for
    // one further down.
    for (const char* unread : {"ellipse", "polyline", "text", "template"}) {
        if (o.contains(unread))
            fail(base, std::string("a Tiled ") + unread + " object; the map reads points, rectangles, tiles, and polygons on Walls");
    }
    auto number = [&](const char* key) {
        const Json& n = o.value(key, Json(0));
        if (!n.is_number()) fail(base, std::string("expected a number as ") + key + ", found " + shorten(n));
        return n.get<double>();
    };
    const double x = number("x"), y = number("y"), w = number("width"), h = number("height"), r = number("rotation");
    const double turn = r * std::acos(-1.0) / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    // The place in Tiled's pixels (y down) of a point given against the
    // object's corner in its own turned axes.
    double px = x, py = y;
    // Tiled turns an object about its corner, but the scene wants its centre, so the step to the
    // centre is turned as well. A 64 by 32 rectangle at (100, 100), turned by 90 degrees, steps
    // (32, 16) and has its centre at (84, 132).
    auto offset = [&](double dx, double dy) {
        px = x + dx * c - dy * s;
        py = y + dx * s + dy * c;
    };

    Json out = Json::object();
    if (!p.className.empty()) {
        out["prefab"] = p.className;
        note(at + "/prefab", base + ": class " + quoted(p.className));
    }
    if (!name.empty()) out["name"] = name;
    if (o.contains("visible") && o["visible"] == false) out["active"] = false;
    out["components"] = Json::array();
    const bool isPoint = o.value("point", Json()) == true;
    if (o.contains("gid")) {
        if (!o["gid"].is_number_integer()) fail(base, "expected a tile number as gid, found " + shorten(o["gid"]));
        const long long gid = o["gid"].get<long long>();
        // Tiled places a tile object by its bottom left corner, so the centre is upwards: a 32 by
        // 32 tile at (0, 32) has its centre at (16, 16).
        offset(w / 2, -h / 2);
        Json renderer = {{"type", "SpriteRenderer"}, {"sprite", sprite(gid, base)}, {"size", {w / pixelsPerUnit, h / pixelsPerUnit}}};
        if (gid & flippedHorizontally) renderer["flipX"] = true;
        out["components"].push_back(std::move(renderer));
        note(at + "/components/0", base + ": tile " + std::to_string(gid & gidMask));
    } else if (o.contains("polygon")) {
        if (!p.onWalls) fail(base, "a polygon, which is read only on the Walls layer");
        Json points = Json::array();
        for (const Json& point : o["polygon"]) {
            if (!point.is_object() || !point.value("x", Json()).is_number() || !point.value("y", Json()).is_number())
                fail(base, "expected polygon points {x, y}, found " + shorten(point));
            // The points are given from the object's own x and y, so the position stays there
            // without an offset and only y changes sign. With 32 pixels to a unit, (64, 32)
            // becomes (2, -1).
            points.push_back({point["x"].get<double>() / pixelsPerUnit, -point["y"].get<double>() / pixelsPerUnit});
        }
        out["components"].push_back({{"type", "PolygonCollider2D"}, {"points", std::move(points)}});
        note(at + "/components/0", base + ": polygon");
    } else if (!isPoint) {
        offset(w / 2, h / 2);
        // On Walls a rectangle without a class is a collider of its size. With a class, or on
        // another layer, it gives only the position of its centre.
        if (p.onWalls && p.className.empty()) {
            out["components"].push_back({{"type", "BoxCollider2D"}, {"size", {w / pixelsPerUnit, h / pixelsPerUnit}}});
            note(at + "/components/0", base + ": rectangle");
        }
    }
    // Written before the properties are applied, because a "z" is appended to these two numbers.
    out["position"] = {px / pixelsPerUnit - width_ / 2, height_ / 2 - py / pixelsPerUnit};
    note(at + "/position", base + ": position");
    if (r != 0) out["rotation"] = -r;
    note(at + "/rotation", base + ": rotation");
    std::vector<const Json*> lists = p.defaults;
    if (o.contains("properties")) lists.push_back(&o["properties"]);
    properties(lists, o.contains("properties"), out, at, base, false);
    // Left in until now so that properties() has a list to add to.
    if (out["components"].empty()) out.erase("components");
    return out;
}

// Merges the property lists by name and writes them into an object, or into the template's holder
// at map level. `ownLast` tells that the last list is the object's own; the ones before it come
// from layers, which the error messages mention and which may not set a child's components.
void TiledMap::properties(const std::vector<const Json*>& lists, bool ownLast, Json& into, const std::string& at, const std::string& base,
                          bool mapLevel) {
    // Later lists win: the layers' defaults first, the object's own last.
    std::vector<std::pair<const Json*, bool>> merged;  // the property, whether it is a layer's
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const Json& list = *lists[i];
        const bool fromLayer = !mapLevel && !(ownLast && i + 1 == lists.size());
        if (!list.is_array()) fail(base, "expected a list of properties, found " + shorten(list));
        for (const Json& property : list) {
            if (!property.is_object() || !property.contains("name") || !property["name"].is_string())
                fail(base, "expected a property with a name, found " + shorten(property));
            auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return (*m.first)["name"] == property["name"]; });
            // The later property takes the earlier one's slot, so the order of first appearance is
            // kept, and with it the order in which new components are added. The flag is replaced
            // too: an object's own value for a name the layer also sets is no longer the layer's.
            if (same != merged.end()) {
                *same = {&property, fromLayer};
            } else {
                merged.emplace_back(&property, fromLayer);
            }
        }
    }
    for (const auto& [property, fromLayer] : merged) {
        const std::string name = (*property)["name"].get<std::string>();
        const std::string place =
            mapLevel ? "map property " + quoted(name) : base + ": property " + quoted(name) + (fromLayer ? " (from the layer)" : "");
        if (mapLevel && name == "template") continue;
        // The first dot separates the component from the setting, so a child's path cannot contain
        // one.
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos) {
            if (mapLevel) fail(place, "unknown map property (known: template, <Component>.<setting>)");
            Json v = value(*property, place);
            if (name == "tag" || name == "layer") {
                into[name] = std::move(v);
                note(at + "/" + name, place);
            } else if (name == "z") {
                if (!v.is_number()) fail(place, "expected a number, found " + shorten(v));
                // Becomes the third number after the x and y set by object(). The merge leaves one
                // "z" at most, so there is never a fourth.
                into["position"].push_back(std::move(v));
                note(at + "/position/2", place);
            } else if (name == "scale") {
                into["scale"] = std::move(v);
                note(at + "/scale", place);
            } else {
                fail(place, std::string("unknown property (known: ") + knownPlainProperties + ")");
            }
            continue;
        }
        if (mapLevel && templateName_.empty()) fail(place, "a setting for the template's objects, but no map property \"template\"");
        // "Marker/MiniMapIndicator.size": a setting of the placed template's child.
        const std::size_t slash = name.rfind('/', dot);
        std::string owner = at;
        Json* components = &into["components"];
        if (slash != std::string::npos) {
            if (mapLevel || fromLayer) fail(place, "a child's setting is given only on an object");
            // The last slash before the dot ends the path, which may have several steps:
            // "A/B/C.size" is the setting "size" of the component "C" on the child "A/B".
            const std::string path = name.substr(0, slash);
            Json& children = into["childSettings"];
            // Settings for the same child are gathered in one entry. The list is still null on the
            // first use; it then has size 0 and becomes an array with the first push.
            std::size_t i = 0;
            while (i < children.size() && children[i]["path"] != path) ++i;
            if (i == children.size()) children.push_back({{"path", path}, {"components", Json::array()}});
            owner = at + "/childSettings/" + std::to_string(i);
            note(owner, place);
            components = &children[i]["components"];
        }
        const std::string type =
            name.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash == std::string::npos ? 0 : slash + 1));
        const std::string setting = name.substr(dot + 1);
        // A component already there is extended, including one made from the shape:
        // "SpriteRenderer.size" on a tile object replaces the size taken from the tile. Otherwise
        // a new component is added at the end, and `index` is its place in either case.
        std::size_t index = 0;
        while (index < components->size() && (*components)[index]["type"] != type) ++index;
        if (index == components->size()) {
            components->push_back({{"type", type}});
            note(owner + "/components/" + std::to_string(index), place);
        }
        (*components)[index][setting] = value(*property, place);
        note(owner + "/components/" + std::to_string(index) + "/" + setting, place);
    }
}

// Checks a property's value against the type Tiled declares for it, text if none is declared.
// Colours, object references and vectors are rewritten for the scene; the other types go through
// unchanged.
Json TiledMap::value(const Json& property, const std::string& place) const {
    const std::string type = textOr(property, "type", "string");
    if (!property.contains("value")) fail(place, "the property has no value");
    const Json& v = property["value"];
    auto expect = [&](bool ok, const char* what) {
        if (!ok) fail(place, std::string("expected ") + what + ", found " + shorten(v));
    };
    if (type == "bool") {
        expect(v.is_boolean(), "true or false");
    } else if (type == "int") {
        expect(v.is_number_integer(), "a whole number");
    } else if (type == "float") {
        expect(v.is_number(), "a number");
    } else if (type == "string") {
        expect(v.is_string(), "a text");
    } else if (type == "color") {
        // Tiled writes #AARRGGBB (or #RRGGBB); scene files take #rrggbb[aa].
        expect(v.is_string(), "a colour");
        const std::string text = v.get<std::string>();
        const bool hex = text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        expect(hex && text.starts_with("#") && (text.size() == 7 || text.size() == 9), "a colour #AARRGGBB");
        // Moves the alpha pair from the front to the back: "#80FF0000" becomes "#FF000080".
        std::string out = text.size() == 9 ? "#" + text.substr(3) + text.substr(1, 2) : text;
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Full alpha is dropped, so "#FFFF0000" ends as "#ff0000", the same as the form without
        // alpha.
        if (out.size() == 9 && out.ends_with("ff")) out.resize(7);
        return out;
    } else if (type == "object") {
        return reference(v, place);
    } else if (type == "class") {
        expect(v.is_object(), "the members of a vector {x, y}");
        // An export without the project loses the class's name: then a z makes it a Vec3.
        const std::string cls = textOr(property, "propertytype", v.contains("z") ? "Vec3" : "Vec2");
        if (cls != "Vec2" && cls != "Vec3") fail(place, "unknown property class " + quoted(cls) + " (known: Vec2, Vec3)");
        const std::vector<std::string> axes = cls == "Vec2" ? std::vector<std::string>{"x", "y"} : std::vector<std::string>{"x", "y", "z"};
        for (const auto& [key, member] : v.items()) {
            if (std::find(axes.begin(), axes.end(), key) == axes.end()) fail(place, "unknown member " + quoted(key) + " of " + cls);
            if (!member.is_number()) fail(place, "expected a number as " + key + ", found " + shorten(member));
        }
        // Tiled leaves out the members still at their default, 0.
        Json out = Json::array();
        // Follows the order of the axes, not of the file: a Vec2 with only {"y": 3} gives [0, 3].
        for (const auto& axis : axes) out.push_back(v.value(axis, Json(0)));
        return out;
    } else {
        fail(place, "unknown property type " + quoted(type) + " (known: bool, int, float, string, color, object, class Vec2 or Vec3)");
    }
    return v;
}

// Turns a Tiled object id into the name by which the scene refers to that object. A name shared by
// several root objects could mean the wrong one, so it is refused.
Json TiledMap::reference(const Json& id, const std::string& place) const {
    if (!id.is_number_integer()) fail(place, "expected an object's id, found " + shorten(id));
    // Tiled's 0 is no object, as a scene file's null.
    if (id == 0) return nullptr;
    auto found = byId_.find(id.get<int>());
    if (found == byId_.end()) fail(place, "refers to object " + id.dump() + ", which the map does not have");
    const Placed& target = placed_[found->second];
    if (target.object == start_) fail(place, "refers to the PlayerStart, which is no object of the scene");
    // Always found: collect() counts the name of each placed object but the PlayerStart, which has
    // just been ruled out.
    const int sharing = nameCounts_.at(target.finalName);
    if (sharing > 1) {
        fail(place, "refers to object " + id.dump() + " " + quoted(target.finalName) + ", but " + std::to_string(sharing) +
                        " root objects have that name; give it a name of its own");
    }
    return target.finalName;
}

std::string TiledMap::sprite(long long gid, const std::string& place) const {
    if (gid & otherFlips) fail(place, "a tile flipped vertically or diagonally; sprites flip only horizontally");
    const long long tile = gid & gidMask;
    const Tileset* owner = nullptr;
    for (const Tileset& t : tilesets_) {
        // The owner is the tileset with the highest first gid not above the tile. With tilesets
        // starting at 1 and 101, tile 105 belongs to the second and is its tile 4.
        if (t.firstGid <= tile && (!owner || t.firstGid > owner->firstGid)) owner = &t;
    }
    if (owner) {
        auto found = owner->sprites.find(tile - owner->firstGid);
        if (found != owner->sprites.end()) return found->second;
    }
    // Reached when the tile lies below the first gid of each tileset, and also when its tileset
    // has no image under that id.
    fail(place, "tile " + std::to_string(tile) + " is in no tileset of the map");
}

// Shortens the pointer step by step until a noted one matches, so the closest known place is
// named: without a note for "/objects/3/components/0/size", the one for "/objects/3/components/0"
// serves. If nothing matches, the pointer itself is returned.
std::string TiledMap::placeOf(std::string_view pointer) const {
    std::string_view at = pointer;
    while (true) {
        auto found = places_.find(at);
        if (found != places_.end()) return found->second;
        const std::size_t slash = at.rfind('/');
        if (slash == std::string_view::npos || at.empty()) return std::string(pointer);
        at = at.substr(0, slash);
    }
}

}  // namespace engine
