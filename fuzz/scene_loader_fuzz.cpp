// Feeds arbitrary bytes to the scene and template loader. The first byte picks
// which: 'M' for a Tiled map (beside a tileset of two images), else even for a
// scene, odd for a template (placed by a scene of its own).
// Every input must either load or be refused with a ContentError; a loaded
// one then plays a few frames with the engine's own components and systems,
// so that a value the physics, the drawing or the sound cannot take shows as
// a crash too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"

namespace {

enum class Kind { Plain, Fancy };
const engine::EnumTable& describeEnum(Kind) {
    static const engine::EnumTable table{"Kind", {{"Plain", 0}, {"Fancy", 1}}};
    return table;
}

struct Part {
    std::string name;
    float weight = 0;
    static void describe(engine::Fields<Part>& f) {
        f("name", &Part::name);
        f("weight", &Part::weight);
    }
};

class Everything : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Kind kind = Kind::Plain;
    engine::Vec2 offset;
    engine::Vec3 point;
    engine::Color tint;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Everything> peer;
    std::vector<Part> parts;
    std::vector<engine::Handle<engine::GameObject>> targets;
    static void describe(engine::Fields<Everything>& f) {
        f("count", &Everything::count);
        f("speed", &Everything::speed);
        f("flag", &Everything::flag);
        f("label", &Everything::label);
        f("kind", &Everything::kind);
        f("offset", &Everything::offset);
        f("point", &Everything::point);
        f("tint", &Everything::tint);
        f("target", &Everything::target);
        f("peer", &Everything::peer);
        f("parts", &Everything::parts);
        f("targets", &Everything::targets);
    }
};

// Enough for every physics step to run more than once.
constexpr int framesAfterLoad = 3;

const std::filesystem::path& contentFolder() {
    static const std::filesystem::path dir =
        [] {
            auto d = std::filesystem::temp_directory_path() / ("snowfront-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d / "prefabs");
            std::filesystem::create_directories(d / "scenes");
            std::filesystem::create_directories(d / "maps");
            std::ofstream(d / "maps" / "art.tsj")
                << R"({"type": "tileset", "tiles": [{"id": 0, "image": "../sprites/a.svg"}, {"id": 1, "image": "b.svg"}]})";
            std::ofstream(d / "project.json") << R"({"format": "snowfront-project", "version": 1, "layers": ["Default", "Enemy"]})";
            std::ofstream(d / "prefabs" / "Base.json")
                << R"({"format": "snowfront-prefab", "version": 1, "object": {"components": [{"type": "Everything", "target": "Base"}]}})";
            std::ofstream(d / "scenes" / "PlacesFuzz.json")
                << R"({"format": "snowfront-scene", "version": 1, "objects": [{"prefab": "Fuzz"}]})";
            engine::registerEngineComponents();
            engine::Registry::global().add<Everything>("Everything");
            // Components warn of what they cannot do headless (a clip that is not there); that is no finding.
            engine::Log::setEchoToStderr(false);
            return d;
        }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& dir = contentFolder();
    const bool isMap = data[0] == 'M';
    const bool isScene = isMap || data[0] % 2 == 0;
    std::filesystem::remove(dir / "maps" / "Fuzz.tmj");
    const auto file = isMap ? dir / "maps" / "Fuzz.tmj" : dir / (isScene ? "scenes" : "prefabs") / "Fuzz.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    engine::EngineConfig config;
    config.contentDir = dir;
    engine::Engine game(config);
    engine::installCoreSystems(game, false);
    try {
        game.loadSceneNow(isScene ? "Fuzz" : "PlacesFuzz");
    } catch (const engine::ContentError&) {
        return 0;
    } catch (const engine::FieldError&) {
        // A FieldError escaping the loader means a reference error lost its place.
        __builtin_trap();
    }
    for (int i = 0; i < framesAfterLoad; ++i) game.frame(engine::Time::fixedDeltaTime);
    return 0;
}
