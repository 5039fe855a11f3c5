#include <cstdio>
#include <string>
#include <string_view>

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

int main(int argc, char** argv) {
    registerAllComponents();
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless = headless || std::string_view(argv[i]) == "--headless";
    if (headless) {
        std::string error;
        auto options = engine::parseRunnerArguments(argc - 1, argv + 1, error);
        if (!options) {
            std::fprintf(stderr, "snowfront: %s\n", error.c_str());
            return 2;
        }
        options->preferenceFolder = engine::sdlPreferenceFolder;
        engine::HeadlessRunner::setEngineSetup([](engine::Engine& e) { installSystems(e, false); });
        return engine::HeadlessRunner().run(*options);
    }
    std::string error;
    auto options = engine::parseWindowedArguments(argc - 1, argv + 1, error);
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
    return engine::runWindowed(*options, [](engine::Engine& e) { installSystems(e, true); });
#endif
}
