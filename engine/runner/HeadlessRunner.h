#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/services/App.h"

namespace engine {

class Engine;

struct RunnerOptions {
    std::filesystem::path contentDir = "content";
    std::string scene;                  // empty: the input script's scene, else the project's first
    std::optional<std::uint64_t> seed;  // unset: the input script's seed, else 1
    std::filesystem::path dataDir;      // empty: the user's data folder (defaultDataFolder)
    // Where the data folder is without HOME or XDG_DATA_HOME; the app passes
    // SDL's preference folder. Unset or empty: none, so nothing is saved.
    std::function<std::filesystem::path()> preferenceFolder;
    bool editor = false;  // false: --platform, else the input script's platform,
                          // else a phone (Android)
    std::optional<PlatformKind> platform;
    // The device screen the run pretends to have; the game screen takes its shape
    // (default 1280x720).
    std::optional<Vec2> screen;
    double dt = 1.0 / 60.0;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::filesystem::path inputFile;
    std::filesystem::path traceFile;
    std::filesystem::path frameTimesFile;  // each frame's wall time in ms, a line each
    bool autoplay = false;                 // the game's autopilot plays
};

struct DumpRequest {
    std::string tag;
    std::string name;
};

// Plays a scene without a window from an input script, writing a trace.
// Exit status: 0 after a normal end, 2 when the content, the script or the
// options are refused (before anything runs), 1 for other failures.
class HeadlessRunner {
public:
    using DumpProvider = std::function<nlohmann::json(Engine&, const DumpRequest&)>;

    // The game adds "player" and "state"; the engine provides "objects".
    static void addDump(const std::string& what, DumpProvider provider);
    static bool hasDump(const std::string& what);
    // What a dump line of a script would write now; throws GameError for a
    // name nothing dumps under.
    static nlohmann::json dump(Engine& engine, const std::string& what, const DumpRequest& request);

    // Called once the engine exists, before the first scene loads (the game
    // hangs in here what a headless run needs, such as the sound device).
    using EngineSetup = std::function<void(Engine&)>;
    static void setEngineSetup(EngineSetup setup);

    int run(const RunnerOptions& options);

private:
    static std::map<std::string, DumpProvider>& dumps();
    static EngineSetup& engineSetup();
};

// Reads the runner's command line (without "--headless") over `defaults`.
// Returns the options, or an error text.
std::optional<RunnerOptions> parseRunnerArguments(int argc, const char* const* argv, std::string& error, RunnerOptions defaults = {});

}  // namespace engine
