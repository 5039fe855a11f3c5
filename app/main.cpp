#include <cstdio>
#include <string>
#include <string_view>

#include "engine/runner/HeadlessRunner.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless = headless || std::string_view(argv[i]) == "--headless";
    if (!headless) {
        std::fprintf(stderr, "snowfront: only --headless runs are available in this build\n");
        return 2;
    }
    std::string error;
    auto options = engine::parseRunnerArguments(argc - 1, argv + 1, error);
    if (!options) {
        std::fprintf(stderr, "snowfront: %s\n", error.c_str());
        return 2;
    }
    return engine::HeadlessRunner().run(*options);
}
