/*
 * Loads the project settings, scenes and templates from a content directory and builds game
 * objects from them. A scene comes from JSON or from a Tiled map, which is first turned into the
 * same kind of description, and both end in buildScene. There a Reader makes the objects, copying
 * templates that prefab loads on first use and keeps, and only then reads the component settings.
 * Problems are thrown as a ContentError carrying a file and a place in it, while a FieldError
 * knows only the field, so that the code holding the file name can add the rest.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/TiledMap.h"
#include "engine/core/Cloner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr const char* sceneFormat = "snowfront-scene";
constexpr const char* prefabFormat = "snowfront-prefab";
constexpr const char* projectFormat = "snowfront-project";
constexpr int formatVersion = 1;

std::string pointer(const std::string& base, const std::string& key) { return base + "/" + key; }
std::string pointer(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

// A missing key or a value that is not a string counts as a mismatch, so callers need no check of
// their own.
bool hasText(const Json& object, const char* key, const char* text) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get<std::string>() == text;
}

// Keeps an error text short: a dump of more than 60 characters is cut to 57 and three dots.
std::string shorten(const Json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

}  // namespace

// Builds the objects of one file in two phases: first every object and
// component, then every setting, so that references may point anywhere in
// the file, forwards included.
class Content::Reader : public LoadContext {
public:
    // `fromMap`: the description a TiledMap made, whose objects may carry "childSettings".
    Reader(Content& content, std::string file, bool fromMap = false) : content_(content), file_(std::move(file)), fromMap_(fromMap) {}

    // Recursive, one call per object. The template's copy is made first, so that the other keys
    // change the copy and whatever they leave out stays as the template has it. Component settings
    // are only queued here; until readSettings has run, the objects are not finished.
    std::unique_ptr<GameObject> buildObject(const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected an object, found " + shorten(j));
        static const std::vector<std::string> keys{"prefab",   "name",     "tag",   "layer",      "active",
                                                   "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : j.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end() && !(fromMap_ && key == "childSettings")) {
                fail(pointer(at, key), "unknown key '" + key +
                                           "' (known: prefab, name, tag, layer, active, position, rotation, scale, components, children)");
            }
        }
        std::unique_ptr<GameObject> object;
        if (j.contains("prefab")) {
            const Json& p = j["prefab"];
            if (!p.is_string()) fail(pointer(at, "prefab"), "expected a template name, found " + shorten(p));
            GameObject* templ = prefabFor(p.get<std::string>(), pointer(at, "prefab"));
            object = cloneTree(*templ);
        } else {
            object = std::make_unique<GameObject>("GameObject");
        }
        if (j.contains("name")) object->setName(text(j["name"], pointer(at, "name")));
        if (j.contains("tag")) object->setTag(text(j["tag"], pointer(at, "tag")));
        if (j.contains("layer")) {
            std::string layer = text(j["layer"], pointer(at, "layer"));
            int index = content_.layerIndex(layer);
            // An index of -1 must not reach setLayer.
            if (index < 0) fail(pointer(at, "layer"), "unknown layer '" + layer + "' (the layers are listed in project.json)");
            object->setLayer(index);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(pointer(at, "active"), "expected true or false, found " + shorten(j["active"]));
            object->setActive(j["active"].get<bool>());
        }
        if (j.contains("position")) {
            // With only two numbers given z becomes 0, even on a template's copy that had another
            // z.
            object->transform().setLocalPosition(vector(j["position"], pointer(at, "position"), 0, Transform::positionRange));
        }
        if (j.contains("rotation")) {
            object->transform().setLocalRotation(number(j["rotation"], pointer(at, "rotation"), Transform::rotationRange));
        }
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            if (s.is_number()) {
                float k = number(s, pointer(at, "scale"), Transform::scaleRange);
                // A single number scales x and y alike and leaves z at 1.
                object->transform().setLocalScale({k, k, 1});
            } else {
                object->transform().setLocalScale(vector(s, pointer(at, "scale"), 1, Transform::scaleRange));
            }
        }
        if (j.contains("components")) addComponents(*object, j["components"], pointer(at, "components"));
        // Comes before "children", so that the paths are looked up among the children the template
        // brought and cannot meet one added by this entry.
        if (j.contains("childSettings")) setChildren(*object, j["childSettings"], pointer(at, "childSettings"));
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array()) fail(pointer(at, "children"), "expected a list of objects, found " + shorten(children));
            for (std::size_t i = 0; i < children.size(); ++i) {
                object->addChild(buildObject(children[i], pointer(pointer(at, "children"), i)));
            }
        }
        return object;
    }

    // Phase two: every setting of every component, now that all objects exist.
    void readSettings() {
        // Reading a setting may load a template, but that load works with a Reader of its own, so
        // this list does not change during the loop.
        for (const Pending& p : pending_) {
            const ComponentType& type = *p.component->type();
            try {
                // "type" and "enabled" were dealt with by addComponent and are named here along
                // with the settings. The Reader passes itself as the context through which
                // references are resolved.
                type.fields.read(type.self(p.component), *p.json, *this, {"type", "enabled"});
            } catch (const FieldError& e) {
                // The entry's place and the field's place within it are joined, so the error
                // points at the exact value.
                fail(p.at + e.where, e.what());
            }
        }
        pending_.clear();
    }

    // To be called between building and readSettings, since resolvePath finds nothing while the
    // list is empty.
    void setRoots(std::vector<GameObject*> roots) { roots_ = std::move(roots); }

    // The part before the first '/' names a root and the rest is looked up below it. Roots may
    // share a name: for "Door/Handle" each root called Door is tried until one has a Handle, while
    // plain "Door" gives the first.
    GameObject* resolvePath(std::string_view path) override {
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    GameObject* resolvePrefab(std::string_view name) override {
        if (!Content::isValidName(name))
            throw FieldError("", "'" + std::string(name) + "' is not a template name (letters, digits, '_' and '-')");
        return content_.prefab(name);
    }

    // A map's template: a copy of it stands at `position`, turned by
    // `rotation`; its children leave it as roots keeping their place in the
    // world, and each of `components` sets the first of them carrying its class.
    std::vector<std::unique_ptr<GameObject>> unpackHolder(const Json& j, const std::string& at) {
        std::unique_ptr<GameObject> holder = cloneTree(*prefabFor(j["prefab"].get<std::string>(), pointer(at, "prefab")));
        const Vec3 place = vector(j["position"], pointer(at, "position"), 0, Transform::positionRange);
        const float turn = number(j["rotation"], pointer(at, "rotation"), Transform::rotationRange);
        const double radians = turn * std::acos(-1.0) / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        // The holder itself is dropped at the end of this function; only its children live on,
        // owned by the returned list.
        std::vector<std::unique_ptr<GameObject>> roots = holder->takeChildren();
        for (auto& child : roots) {
            const Vec3 p = child->transform().localPosition();
            // Turns the child's offset about the holder's origin, then moves it. With `position`
            // at (10, 0) and `rotation` 90, a child at (2, 0) lands at (10, 2), and the line below
            // adds the same 90 degrees to its own rotation.
            child->transform().setLocalPosition(
                {static_cast<float>(place.x + p.x * c - p.y * s), static_cast<float>(place.y + p.x * s + p.y * c), place.z + p.z});
            child->transform().setLocalRotation(turn + child->transform().localRotation());
        }
        const Json& components = j["components"];
        for (std::size_t i = 0; i < components.size(); ++i) {
            const std::string here = pointer(pointer(at, "components"), i);
            const ComponentType& type = componentType(components[i], here);
            // Components already given settings are passed over, so two entries of one class go to
            // two different components, in the order of the roots.
            auto carrier = std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return unclaimed(*root, type); });
            if (carrier == roots.end()) fail(pointer(here, "type"), "no root object of the template carries a " + type.name);
            addComponent(**carrier, components[i], here);
        }
        return roots;
    }

    [[noreturn]] void fail(const std::string& at, const std::string& problem) const { throw ContentError(file_, at, problem); }

private:
    // `json` points into the parsed document, which therefore has to outlive readSettings; both
    // callers keep it until then.
    struct Pending {
        Component* component;
        const Json* json;
        std::string at;
    };

    // A FieldError from the lookup, such as for a template that does not exist, becomes an error
    // at the place in this file where the name was used.
    GameObject* prefabFor(const std::string& name, const std::string& at) {
        if (!Content::isValidName(name)) fail(at, "'" + name + "' is not a template name (letters, digits, '_' and '-')");
        try {
            return content_.prefab(name);
        } catch (const FieldError& e) {
            fail(at, e.what());
        }
    }

    void addComponents(GameObject& object, const Json& list, const std::string& at) {
        if (!list.is_array()) fail(at, "expected a list of components, found " + shorten(list));
        for (std::size_t i = 0; i < list.size(); ++i) addComponent(object, list[i], pointer(at, i));
    }

    // The entry's class, checked.
    const ComponentType& componentType(const Json& c, const std::string& here) const {
        if (!c.is_object()) fail(here, "expected a component {\"type\": ...}, found " + shorten(c));
        if (!c.contains("type") || !c["type"].is_string()) fail(pointer(here, "type"), "expected the component's class name");
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = content_.registry_.find(typeName);
        if (!type) fail(pointer(here, "type"), "unknown component '" + typeName + "'");
        return *type;
    }

    // A map's settings on the children of a template's copy: [{"path": "Marker",
    // "components": [...]}], each on a component the child already has.
    void setChildren(GameObject& object, const Json& list, const std::string& at) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointer(at, i);
            const std::string path = list[i]["path"].get<std::string>();
            GameObject* child = object.findChild(path);
            if (!child) fail(pointer(here, "path"), "the object has no child '" + path + "'");
            const Json& components = list[i]["components"];
            for (std::size_t k = 0; k < components.size(); ++k) {
                const std::string entry = pointer(pointer(here, "components"), k);
                const ComponentType& type = componentType(components[k], entry);
                // Checked ahead of addComponent, which would otherwise quietly add a new component
                // to the child.
                if (!unclaimed(*child, type)) fail(pointer(entry, "type"), "the child '" + path + "' carries no " + type.name);
                addComponent(*child, components[k], entry);
            }
        }
    }

    // On a template's copy the first component of the class not yet set
    // takes the settings; otherwise a new one is added.
    void addComponent(GameObject& object, const Json& c, const std::string& here) {
        const ComponentType* type = &componentType(c, here);
        // For a template with one component of a class and two entries for that class, the first
        // entry sets the existing one and the second adds another.
        Component* target = unclaimed(object, *type);
        if (!target) target = object.addComponent(content_.registry_.instantiate(*type));
        // New components are claimed too, or the next entry of the same class would overwrite this
        // one instead of adding its own.
        claimed_.push_back(target);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) fail(pointer(here, "enabled"), "expected true or false, found " + shorten(c["enabled"]));
            target->setEnabled(c["enabled"].get<bool>());
        }
        // Only the address of the entry is kept. The settings wait, because they may refer to
        // objects that have not been built yet.
        pending_.push_back({target, &c, here});
    }

    // Types are compared by address, so `type` has to be the registry's own entry, as
    // componentType returns it.
    Component* unclaimed(const GameObject& object, const ComponentType& type) const {
        for (const auto& existing : object.components()) {
            if (existing->type() == &type && std::find(claimed_.begin(), claimed_.end(), existing.get()) == claimed_.end())
                return existing.get();
        }
        return nullptr;
    }

    std::string text(const Json& j, const std::string& at) const {
        if (!j.is_string()) fail(at, "expected a text, found " + shorten(j));
        return j.get<std::string>();
    }

    float number(const Json& j, const std::string& at, const NumberRange& range) const {
        if (!j.is_number()) fail(at, "expected a number, found " + shorten(j));
        // Compared as a double: 1e39 is finite there but no float.
        const double d = j.get<double>();
        // Written as a negated test so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!(d >= range.min && d <= range.max)) fail(at, "expected a number in " + range.text() + ", found " + shorten(j));
        return static_cast<float>(d);
    }

    // `defaultZ` stands in for a missing third number: 0 for positions, 1 for scales.
    Vec3 vector(const Json& j, const std::string& at, float defaultZ, const NumberRange& range) const {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(at, "expected [x, y] or [x, y, z], found " + shorten(j));
        float z = j.size() > 2 ? number(j[2], at + "/2", range) : defaultZ;
        return {number(j[0], at + "/0", range), number(j[1], at + "/1", range), z};
    }

    Content& content_;
    std::string file_;
    bool fromMap_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
    std::vector<const Component*> claimed_;
};

Content::Content(std::filesystem::path directory, const Registry& registry) : directory_(std::move(directory)), registry_(registry) {
    loadProject();
}

Content::~Content() = default;

// Names become parts of file paths. With neither '/' nor '.' allowed, a name stays a single file
// in its folder and the extension is added by the code alone.
bool Content::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<std::string> Content::sceneNames(const std::filesystem::path& directory) {
    // The set sorts the names and lists one found both as a map and as a scene only once.
    std::set<std::string> names;
    for (const auto& [folder, extension] : {std::pair{"maps", ".tmj"}, std::pair{"scenes", ".json"}}) {
        std::error_code ec;
        // The error code keeps a missing or unreadable folder from throwing: its loop simply ends,
        // and the names found so far are kept.
        for (auto it = std::filesystem::directory_iterator(directory / folder, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().stem().string();
            if (it->path().extension() == extension && isValidName(name)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

// The first match counts if a name is listed twice; -1 means that there is no such layer.
int Content::layerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < project_.layers.size(); ++i) {
        if (project_.layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Content::layerName(int index) const {
    // The result is a reference, so the empty answer for an index out of range needs a string that
    // outlives the call.
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(project_.layers.size())) return none;
    return project_.layers[static_cast<std::size_t>(index)];
}

Json Content::readJsonFile(const std::filesystem::path& file, const std::string& shownName) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(shownName, "", "cannot read the file (" + ec.message() + ")");
    // Asked of the file system beforehand, so that an oversized file is refused without being read
    // into memory.
    if (size > maxFileBytes) throw ContentError(shownName, "", "the file is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseJson(buffer.str(), shownName);
}

Json Content::parseJson(std::string_view text, const std::string& shownName) {
    // Tested here as well as in readJsonFile, because loadSceneText passes text that never was a
    // file.
    if (text.size() > maxFileBytes)
        throw ContentError(shownName, "", "the file is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    try {
        // Refuse deep nesting while parsing, before it costs anything.
        return Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            // The callback is there only for this check; returning true keeps every parsed value.
            if (depth > maxDepth) throw ContentError(shownName, "", "nesting deeper than " + std::to_string(maxDepth) + " levels");
            return true;
        });
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for any type.
        throw ContentError(shownName, "", std::string("malformed JSON: ") + e.what());
    }
}

// Runs once, from the constructor, so the layers are known before any object is built. Keys that
// are absent keep their defaults, and unknown ones are refused so that a misspelt key does not go
// unnoticed.
void Content::loadProject() {
    auto file = directory_ / "project.json";
    if (!std::filesystem::exists(file)) return;  // defaults: one "Default" layer, first scene "MainMenu"
    const std::string shown = "project.json";
    Json j = readJsonFile(file, shown);
    if (!j.is_object()) throw ContentError(shown, "", "expected an object");
    if (!hasText(j, "format", projectFormat)) throw ContentError(shown, "/format", std::string("expected \"") + projectFormat + "\"");
    if (!j.contains("version") || j["version"] != formatVersion)
        throw ContentError(shown, "/version", "expected " + std::to_string(formatVersion));
    for (const auto& [key, value] : j.items()) {
        if (key == "format" || key == "version") continue;
        if (key == "firstScene") {
            if (!value.is_string() || !isValidName(value.get<std::string>()))
                throw ContentError(shown, "/firstScene", "expected a scene name");
            project_.firstScene = value.get<std::string>();
        } else if (key == "layers") {
            if (!value.is_array() || value.empty() || value.size() > 32)
                throw ContentError(shown, "/layers", "expected a list of 1 to 32 layer names");
            // The file's list replaces the default layers instead of adding to them. A layer's
            // index is its place in this list.
            project_.layers.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) throw ContentError(shown, "/layers/" + std::to_string(i), "expected a layer name");
                project_.layers.push_back(value[i].get<std::string>());
            }
        } else {
            throw ContentError(shown, "/" + key, "unknown key '" + key + "' (known: format, version, firstScene, layers)");
        }
    }
}

LoadedScene Content::loadScene(std::string_view name) {
    const std::string key(name);
    if (!isValidName(key)) {
        throw ContentError("scene '" + key + "'", "",
                           "not a scene name (letters, digits, '_' and '-'); a scene file is named only on the command line");
    }
    const auto map = directory_ / "maps" / (key + ".tmj");
    // A map takes precedence over a scene file of the same name.
    if (std::filesystem::exists(map)) return loadMap(map, key, "maps/" + key + ".tmj");
    const std::string shown = "scenes/" + key + ".json";
    const auto file = directory_ / "scenes" / (key + ".json");
    if (!std::filesystem::exists(file))
        throw ContentError(shown, "", "there is no scene named '" + key + "' (no maps/" + key + ".tmj either)");
    return buildScene(readJsonFile(file, shown), key, shown);
}

// The path is taken as given, without the name rules of loadScene. The extension decides the
// format, and the file's stem becomes the scene's name.
LoadedScene Content::loadSceneFile(const std::filesystem::path& file) {
    if (file.extension() == ".tmj") return loadMap(file, file.stem().string(), file.string());
    return buildScene(readJsonFile(file, file.string()), file.stem().string(), file.string());
}

// The inner try covers mistakes found while building the described scene, the outer one JSON
// values of an unexpected type, which the JSON library reports with its own exceptions.
LoadedScene Content::loadMap(const std::filesystem::path& file, const std::string& sceneName, const std::string& shown) {
    const Json j = readJsonFile(file, shown);
    try {
        const TiledMap map(j, file, shown, *this);
        try {
            return buildScene(map.scene(), sceneName, shown, true);
        } catch (const ContentError& e) {
            // Named by the map's layers and objects, not by the description made of them.
            if (e.file() != shown) throw;
            throw ContentError(shown, map.placeOf(e.where()), e.problem());
        }
    } catch (const Json::exception& e) {
        throw ContentError(shown, "", std::string("not a Tiled map as expected: ") + e.what());
    }
}

LoadedScene Content::loadSceneText(std::string_view text, const std::string& sceneName, const std::string& shownName) {
    return buildScene(parseJson(text, shownName), sceneName, shownName);
}

// The order matters: all roots are built, the holder's among them, then they are made known to the
// Reader, and only then are settings read. If anything throws, `scene` goes out of scope and the
// objects built so far go with it.
LoadedScene Content::buildScene(const Json& j, const std::string& sceneName, const std::string& shown, bool fromMap) {
    LoadedScene scene;
    scene.name = sceneName;
    Reader reader(*this, shown, fromMap);
    if (!j.is_object()) reader.fail("", "expected an object");
    if (!hasText(j, "format", sceneFormat)) reader.fail("/format", std::string("expected \"") + sceneFormat + "\"");
    if (!j.contains("version") || j["version"] != formatVersion) reader.fail("/version", "expected " + std::to_string(formatVersion));
    for (const auto& [key, value] : j.items()) {
        // "holder" is accepted only in a description made from a map; in a scene file it is an
        // unknown key.
        if (key != "format" && key != "version" && key != "objects" && !(fromMap && key == "holder"))
            reader.fail("/" + key, "unknown key '" + key + "' (known: format, version, objects)");
    }
    if (!j.contains("objects") || !j["objects"].is_array()) reader.fail("/objects", "expected a list of objects");
    const Json& objects = j["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) scene.roots.push_back(reader.buildObject(objects[i], "/objects/" + std::to_string(i)));
    if (j.contains("holder")) {
        std::vector<std::unique_ptr<GameObject>> held = reader.unpackHolder(j["holder"], "/holder");
        // The place is capped at the end of the list: with 3 roots, an `at` of 1 puts the held
        // ones after the first root and an `at` of 7 after the last. It is worked out just before
        // the insertion, which may invalidate iterators.
        const auto at =
            scene.roots.begin() + static_cast<std::ptrdiff_t>(std::min(j["holder"]["at"].get<std::size_t>(), scene.roots.size()));
        scene.roots.insert(at, std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    }
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots) roots.push_back(root.get());
    reader.setRoots(roots);
    reader.readSettings();
    return scene;
}

// Loads a template on first use and returns the kept original from then on. Content owns it, so
// callers copy it or refer to it but never delete it.
GameObject* Content::prefab(std::string_view name) {
    auto found = prefabs_.find(name);
    if (found != prefabs_.end()) return found->second.get();
    std::string key(name);
    const std::string shown = "prefabs/" + key + ".json";
    if (!isValidName(key)) throw ContentError(shown, "", "not a template name");
    // loadingPrefabs_ lists the templates being loaded, outermost first. If A contains B and B
    // contains A, the second request for A finds it here; without this test the loading would
    // recurse without end.
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), key) != loadingPrefabs_.end()) {
        throw ContentError(shown, "", "the template contains a copy of itself");
    }
    auto file = directory_ / "prefabs" / (key + ".json");
    // A FieldError, since the mistake lies in the file that used the name; the caller there adds
    // its own file and place.
    if (!std::filesystem::exists(file)) throw FieldError("", "there is no template named '" + key + "'");
    // Refused where the last template names the next, as the file's own nesting is.
    if (loadingPrefabs_.size() >= maxTemplateDepth) {
        throw FieldError("", "templates nested deeper than " + std::to_string(maxTemplateDepth) + " levels, from '" +
                                 loadingPrefabs_.front() + "' down to '" + key + "'");
    }
    loadingPrefabs_.push_back(key);
    // Takes the name off the list on every way out, exceptions included. Loads nested in this one
    // have removed theirs by then, so the last entry is this template's.
    struct Pop {
        std::vector<std::string>& list;
        ~Pop() { list.pop_back(); }
    } pop{loadingPrefabs_};

    Json j = readJsonFile(file, shown);
    Reader reader(*this, shown);
    if (!j.is_object()) reader.fail("", "expected an object");
    if (!hasText(j, "format", prefabFormat)) reader.fail("/format", std::string("expected \"") + prefabFormat + "\"");
    if (!j.contains("version") || j["version"] != formatVersion) reader.fail("/version", "expected " + std::to_string(formatVersion));
    for (const auto& [k, value] : j.items()) {
        if (k != "format" && k != "version" && k != "object")
            reader.fail("/" + k, "unknown key '" + k + "' (known: format, version, object)");
    }
    if (!j.contains("object")) reader.fail("/object", "expected the template's object");
    std::unique_ptr<GameObject> root = reader.buildObject(j["object"], "/object");
    // A template without a name of its own is called after its file, even if its object is a copy
    // of another template and came with that one's name.
    if (!j["object"].contains("name")) root->setName(key);
    // Taken before the move below, which leaves `root` empty.
    GameObject* raw = root.get();
    reader.setRoots({raw});
    // Listed before its settings are read, so that it may refer to itself.
    prefabs_.emplace(key, std::move(root));
    try {
        reader.readSettings();
    } catch (...) {
        // A template with half its settings must not stay listed, or the next request would get it
        // as if it were complete. After the removal a later request reads the file again.
        prefabs_.erase(key);
        throw;
    }
    return raw;
}

// Compares addresses, so only the kept original has a template name; a copy made from it gives an
// empty string. An object in a scene is turned away before the search.
std::string Content::prefabNameOf(const GameObject& object) const {
    if (object.scene()) return {};
    for (const auto& [name, root] : prefabs_) {
        if (root.get() == &object) return name;
    }
    return {};
}

DumpContext Content::dumpContext() const {
    // The function holds a pointer to this Content, so the context must not be used after the
    // Content is gone.
    return DumpContext{[this](const GameObject& o) { return prefabNameOf(o); }};
}

}  // namespace engine
