#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldContext.h"

namespace engine {

class Content;

// A Tiled map (.tmj, see docs/maps.md) turned into the scene description a
// scene file gives, so that one reader builds both and checks both alike.
// Each part of the description remembers where in the map it came from, so
// that an error names the layer, the object and the property instead of a
// path into a document nobody wrote.
class TiledMap {
public:
    static constexpr float pixelsPerUnit = 32;

    // `file` is the map's place on disk (its tilesets are found beside it),
    // `shownName` how errors name it. Tilesets are read only from inside the
    // content folder or the map's own folder. Throws ContentError.
    TiledMap(const Json& map, const std::filesystem::path& file, std::string shownName, Content& content);

    // A scene description, with a "holder" entry when the map has a template:
    // {"prefab", "position", "rotation", "components", "at"}, whose children
    // become roots in the PlayerStart's place (before the object "at") and
    // whose components are the map's own settings.
    const Json& scene() const { return scene_; }
    // Where in the map a JSON path into scene() comes from, e.g.
    // `layer "Units", object 17 "Tank1": property "TankManager.IsMoving"`.
    std::string placeOf(std::string_view pointer) const;

private:
    struct Tileset {
        long long firstGid = 0;
        std::map<long long, std::string> sprites;  // tile id -> sprite name
    };
    struct Placed {
        const Json* object = nullptr;
        std::string layer;  // its path through the groups, "Units" or "Village/Houses"
        bool onWalls = false;
        std::vector<const Json*> defaults;  // the properties of its layer and the groups round it, innermost last
        int id = 0;
        std::string className;
        std::string finalName;  // the scene object's name
    };

    [[noreturn]] void fail(const std::string& place, const std::string& problem) const;
    void checkMap(const Json& map);  // and reads its size
    void readTilesets(const Json& map, const std::filesystem::path& file, const std::filesystem::path& contentFolder);
    Tileset readTileset(const Json& tileset, const std::string& place) const;
    void collect(const Json& layers, const std::string& outer, std::vector<const Json*> defaults);
    void readTemplate(const Json& map);
    std::string templateRootName(const std::string& className, const std::string& place);
    Json object(const Placed& p, const std::string& at);
    Json value(const Json& property, const std::string& place) const;
    Json reference(const Json& id, const std::string& place) const;
    void properties(const std::vector<const Json*>& lists, bool ownLast, Json& into, const std::string& at, const std::string& base,
                    bool mapLevel);
    std::string sprite(long long gid, const std::string& place) const;
    void note(const std::string& pointer, const std::string& place) { places_[pointer] = place; }

    std::string file_;
    Content& content_;
    float width_ = 0;
    float height_ = 0;
    std::vector<Tileset> tilesets_;
    std::vector<Placed> placed_;
    std::map<int, std::size_t> byId_;  // object id -> index in placed_
    std::map<std::string, int> nameCounts_;
    const Json* start_ = nullptr;  // the PlayerStart point
    std::string templateName_;
    Json scene_;
    std::map<std::string, std::string, std::less<>> places_;
};

}  // namespace engine
