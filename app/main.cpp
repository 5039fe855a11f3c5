#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/Systems.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/sdl/PreferenceFolder.h"
#include "engine/sdl/SdlGame.h"
#include "engine/services/DataFolder.h"
#include "game/GameSetup.h"
#ifdef __EMSCRIPTEN__
#include "engine/sdl/web/BrowserGame.h"
#include "engine/sdl/web/WebPage.h"
#endif
#ifdef SNOWFRONT_PAGE_QUERIES
#include "app/web/PageQueries.h"
#endif

namespace {

// Exit status: 0 after a normal end, 2 when something was refused before
// anything ran (the command line, content, a script, an output file; a scene
// refused later too), 1 for other failures.
constexpr int refusedStatus = 2;
constexpr int failedStatus = 1;

int refuse(const std::string& why) {
    std::fprintf(stderr, "snowfront: %s\n", why.c_str());
    return refusedStatus;
}

// The run's end as the process's message and exit status.
int exitStatus(const engine::RunOutcome& outcome) {
    if (outcome.end == engine::RunEnd::Normal) return 0;
    std::fprintf(stderr, "snowfront: %s\n", outcome.problem.c_str());
    return outcome.end == engine::RunEnd::Refused ? refusedStatus : failedStatus;
}

// A missing folder would otherwise show only as a missing first scene.
bool contentFolderMissing(const std::filesystem::path& folder) {
    std::error_code ec;
    return !std::filesystem::is_directory(folder, ec);
}

}  // namespace

int main(int argc, char** argv) {
    engine::LaunchOptions defaults;
    defaults.contentDir = defaultContentFolder();
#ifdef __EMSCRIPTEN__
    // The page's content is packed at /content; its progress lives where the page mounts the
    // browser's storage, SDL's preference folder. The canvas has no command line to size it.
    defaults.contentDir = "/content";
    defaults.dataDir = engine::sdlPreferenceFolder();
#endif
    CommandLine line = CommandLine::parse(std::span<const char* const>(argv + 1, argc - 1), defaults);
    switch (line.action) {
        case CommandLine::Action::Help: std::fputs(CommandLine::help().c_str(), stdout); return 0;
        case CommandLine::Action::Version: std::puts("snowfront " SNOWFRONT_VERSION); return 0;
        case CommandLine::Action::Refuse: return refuse(line.error + " (snowfront --help lists the options)");
        case CommandLine::Action::Run: break;
    }
    engine::LaunchOptions& launch = line.mode == CommandLine::Mode::Headless ? static_cast<engine::LaunchOptions&>(line.headless)
                                                                             : static_cast<engine::LaunchOptions&>(line.window);
    if (contentFolderMissing(launch.contentDir)) {
        return refuse("there is no content folder at " + launch.contentDir.string() +
                      "; name the game's content folder with --content DIR");
    }
    // Asked only now: SDL makes its preference folder when asked.
    if (launch.dataDir.empty()) launch.dataDir = engine::defaultDataFolder(engine::sdlPreferenceFolder);

    registerAllComponents();
    engine::RunnerHooks hooks = game::gameHooks();
    if (line.mode == CommandLine::Mode::Headless) {
        hooks.engineSetup = [](engine::Engine& e) { installSystems(e, false); };
        return exitStatus(engine::HeadlessRunner(std::move(hooks)).run(line.headless));
    }
#ifdef SNOWFRONT_DEV_BUILD
    line.window.editor = true;
#endif
#ifdef __EMSCRIPTEN__
    const int status = exitStatus(engine::runInBrowser(
        line.window,
#ifdef SNOWFRONT_PAGE_QUERIES
        [dumps = engine::Dumps(hooks.dumps)](engine::Engine& e) {
            installSystems(e, true);
            exposePageQueries(e, dumps);
        },
#else
        [](engine::Engine& e) { installSystems(e, true); },
#endif
        hooks.autopilot));
    if (status != 0) engine::WebPage::showFailure(status);
    return status;
#else
    return exitStatus(engine::runWindowed(
        line.window, [](engine::Engine& e) { installSystems(e, true); }, hooks.autopilot));
#endif
}
