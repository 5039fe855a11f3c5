#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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

bool hasText(const Json& object, const char* key, const char* text) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get<std::string>() == text;
}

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
    Reader(Content& content, std::string file) : content_(content), file_(std::move(file)) {}

    std::unique_ptr<GameObject> buildObject(const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected an object, found " + shorten(j));
        static const std::vector<std::string> keys{"prefab",   "name",     "tag",   "layer",      "active",
                                                   "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : j.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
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
            if (index < 0) fail(pointer(at, "layer"), "unknown layer '" + layer + "' (the layers are listed in project.json)");
            object->setLayer(index);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(pointer(at, "active"), "expected true or false, found " + shorten(j["active"]));
            object->setActive(j["active"].get<bool>());
        }
        if (j.contains("position")) {
            object->transform().setLocalPosition(vector(j["position"], pointer(at, "position"), 0, Transform::positionRange));
        }
        if (j.contains("rotation")) {
            object->transform().setLocalRotation(number(j["rotation"], pointer(at, "rotation"), Transform::rotationRange));
        }
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            if (s.is_number()) {
                float k = number(s, pointer(at, "scale"), Transform::scaleRange);
                object->transform().setLocalScale({k, k, 1});
            } else {
                object->transform().setLocalScale(vector(s, pointer(at, "scale"), 1, Transform::scaleRange));
            }
        }
        if (j.contains("components")) addComponents(*object, j["components"], pointer(at, "components"));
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
        for (const Pending& p : pending_) {
            const ComponentType& type = *p.component->type();
            try {
                type.fields.read(type.self(p.component), *p.json, *this, {"type", "enabled"});
            } catch (const FieldError& e) {
                fail(p.at + e.where, e.what());
            }
        }
        pending_.clear();
    }

    void setRoots(std::vector<GameObject*> roots) { roots_ = std::move(roots); }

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

    [[noreturn]] void fail(const std::string& at, const std::string& problem) const { throw ContentError(file_, at, problem); }

private:
    struct Pending {
        Component* component;
        const Json* json;
        std::string at;
    };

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
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            std::string here = pointer(at, i);
            if (!c.is_object()) fail(here, "expected a component {\"type\": ...}, found " + shorten(c));
            if (!c.contains("type") || !c["type"].is_string()) fail(pointer(here, "type"), "expected the component's class name");
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = content_.registry_.find(typeName);
            if (!type) fail(pointer(here, "type"), "unknown component '" + typeName + "'");
            // On a template's copy the first component of the class takes the
            // settings; otherwise a new one is added.
            Component* target = nullptr;
            for (const auto& existing : object.components()) {
                if (existing->type() == type && std::find(claimed_.begin(), claimed_.end(), existing.get()) == claimed_.end()) {
                    target = existing.get();
                    break;
                }
            }
            if (!target) target = object.addComponent(content_.registry_.instantiate(*type));
            claimed_.push_back(target);
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) fail(pointer(here, "enabled"), "expected true or false, found " + shorten(c["enabled"]));
                target->setEnabled(c["enabled"].get<bool>());
            }
            pending_.push_back({target, &c, here});
        }
    }

    std::string text(const Json& j, const std::string& at) const {
        if (!j.is_string()) fail(at, "expected a text, found " + shorten(j));
        return j.get<std::string>();
    }

    float number(const Json& j, const std::string& at, const NumberRange& range) const {
        if (!j.is_number()) fail(at, "expected a number, found " + shorten(j));
        // Compared as a double: 1e39 is finite there but no float.
        const double d = j.get<double>();
        if (!(d >= range.min && d <= range.max)) fail(at, "expected a number in " + range.text() + ", found " + shorten(j));
        return static_cast<float>(d);
    }

    Vec3 vector(const Json& j, const std::string& at, float defaultZ, const NumberRange& range) const {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(at, "expected [x, y] or [x, y, z], found " + shorten(j));
        float z = j.size() > 2 ? number(j[2], at + "/2", range) : defaultZ;
        return {number(j[0], at + "/0", range), number(j[1], at + "/1", range), z};
    }

    Content& content_;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
    std::vector<const Component*> claimed_;
};

Content::Content(std::filesystem::path directory, const Registry& registry) : directory_(std::move(directory)), registry_(registry) {
    loadProject();
}

Content::~Content() = default;

bool Content::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

int Content::layerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < project_.layers.size(); ++i) {
        if (project_.layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Content::layerName(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(project_.layers.size())) return none;
    return project_.layers[static_cast<std::size_t>(index)];
}

Json Content::readJsonFile(const std::filesystem::path& file, const std::string& shownName) const {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(shownName, "", "cannot read the file (" + ec.message() + ")");
    if (size > maxFileBytes) throw ContentError(shownName, "", "the file is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseJson(buffer.str(), shownName);
}

Json Content::parseJson(std::string_view text, const std::string& shownName) {
    if (text.size() > maxFileBytes)
        throw ContentError(shownName, "", "the file is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    try {
        // Refuse deep nesting while parsing, before it costs anything.
        return Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            if (depth > maxDepth) throw ContentError(shownName, "", "nesting deeper than " + std::to_string(maxDepth) + " levels");
            return true;
        });
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for any type.
        throw ContentError(shownName, "", std::string("malformed JSON: ") + e.what());
    }
}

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
    const std::string shown = "scenes/" + key + ".json";
    const auto file = directory_ / "scenes" / (key + ".json");
    if (!std::filesystem::exists(file)) throw ContentError(shown, "", "there is no scene named '" + key + "'");
    return buildScene(readJsonFile(file, shown), key, shown);
}

LoadedScene Content::loadSceneFile(const std::filesystem::path& file) {
    return buildScene(readJsonFile(file, file.string()), file.stem().string(), file.string());
}

LoadedScene Content::loadSceneText(std::string_view text, const std::string& sceneName, const std::string& shownName) {
    return buildScene(parseJson(text, shownName), sceneName, shownName);
}

LoadedScene Content::buildScene(const Json& j, const std::string& sceneName, const std::string& shown) {
    LoadedScene scene;
    scene.name = sceneName;
    Reader reader(*this, shown);
    if (!j.is_object()) reader.fail("", "expected an object");
    if (!hasText(j, "format", sceneFormat)) reader.fail("/format", std::string("expected \"") + sceneFormat + "\"");
    if (!j.contains("version") || j["version"] != formatVersion) reader.fail("/version", "expected " + std::to_string(formatVersion));
    for (const auto& [key, value] : j.items()) {
        if (key != "format" && key != "version" && key != "objects")
            reader.fail("/" + key, "unknown key '" + key + "' (known: format, version, objects)");
    }
    if (!j.contains("objects") || !j["objects"].is_array()) reader.fail("/objects", "expected a list of objects");
    const Json& objects = j["objects"];
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        scene.roots.push_back(reader.buildObject(objects[i], "/objects/" + std::to_string(i)));
        roots.push_back(scene.roots.back().get());
    }
    reader.setRoots(roots);
    reader.readSettings();
    return scene;
}

GameObject* Content::prefab(std::string_view name) {
    auto found = prefabs_.find(name);
    if (found != prefabs_.end()) return found->second.get();
    std::string key(name);
    const std::string shown = "prefabs/" + key + ".json";
    if (!isValidName(key)) throw ContentError(shown, "", "not a template name");
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), key) != loadingPrefabs_.end()) {
        throw ContentError(shown, "", "the template contains a copy of itself");
    }
    auto file = directory_ / "prefabs" / (key + ".json");
    if (!std::filesystem::exists(file)) throw FieldError("", "there is no template named '" + key + "'");
    // Refused where the last template names the next, as the file's own nesting is.
    if (loadingPrefabs_.size() >= maxTemplateDepth) {
        throw FieldError("", "templates nested deeper than " + std::to_string(maxTemplateDepth) + " levels, from '" +
                                 loadingPrefabs_.front() + "' down to '" + key + "'");
    }
    loadingPrefabs_.push_back(key);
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
    if (!j["object"].contains("name")) root->setName(key);
    GameObject* raw = root.get();
    reader.setRoots({raw});
    // Listed before its settings are read, so that it may refer to itself.
    prefabs_.emplace(key, std::move(root));
    try {
        reader.readSettings();
    } catch (...) {
        prefabs_.erase(key);
        throw;
    }
    return raw;
}

std::string Content::prefabNameOf(const GameObject& object) const {
    if (object.scene()) return {};
    for (const auto& [name, root] : prefabs_) {
        if (root.get() == &object) return name;
    }
    return {};
}

DumpContext Content::dumpContext() const {
    return DumpContext{[this](const GameObject& o) { return prefabNameOf(o); }};
}

}  // namespace engine
