#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/ContentFolder.h"
#include "app/Systems.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/sdl/PreferenceFolder.h"
#include "engine/sdl/SdlGame.h"
#ifdef __EMSCRIPTEN__
#include "engine/sdl/web/BrowserGame.h"
#endif
#ifdef SNOWFRONT_PAGE_QUERIES
#include "app/web/PageQueries.h"
#endif

namespace {

// A missing folder would otherwise show only as a missing first scene.
bool contentFolderMissing(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return false;
    std::fprintf(stderr, "snowfront: there is no content folder at %s; name the game's content folder with --content DIR\n",
                 folder.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    registerAllComponents();
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless = headless || std::string_view(argv[i]) == "--headless";
    if (headless) {
        std::string error;
        engine::RunnerOptions defaults;
        defaults.contentDir = defaultContentFolder();
        auto options = engine::parseRunnerArguments(argc - 1, argv + 1, error, defaults);
        if (!options) {
            std::fprintf(stderr, "snowfront: %s\n", error.c_str());
            return 2;
        }
        if (contentFolderMissing(options->contentDir)) return 2;
        options->preferenceFolder = engine::sdlPreferenceFolder;
        engine::HeadlessRunner::setEngineSetup([](engine::Engine& e) { installSystems(e, false); });
        return engine::HeadlessRunner().run(*options);
    }
    std::string error;
    engine::WindowedOptions defaults;
    defaults.contentDir = defaultContentFolder();
    auto options = engine::parseWindowedArguments(argc - 1, argv + 1, error, defaults);
    if (!options) {
        std::fprintf(stderr, "snowfront: %s\n", error.c_str());
        return 2;
    }
#ifdef SNOWFRONT_DEV_BUILD
    options->editor = true;
#endif
#ifdef __EMSCRIPTEN__
    // The page's content is packed at /content; the canvas has no command line to size it.
    options->contentDir = "/content";
    return engine::runInBrowser(*options, [](engine::Engine& e) {
        installSystems(e, true);
#ifdef SNOWFRONT_PAGE_QUERIES
        exposePageQueries(e);
#endif
    });
#else
    if (contentFolderMissing(options->contentDir)) return 2;
    return engine::runWindowed(*options, [](engine::Engine& e) { installSystems(e, true); });
#endif
}
