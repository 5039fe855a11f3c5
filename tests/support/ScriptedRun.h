#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runner/HeadlessRunner.h"

namespace testing_support {

// A headless run of `scene` from `contentDir` with `script` as its input; the
// script, the data folder and the trace all go in `folder`.
inline engine::RunnerOptions scriptedRunOptions(const std::filesystem::path& folder, const std::filesystem::path& contentDir,
                                                const std::string& scene, const std::string& script) {
    std::ofstream(folder / "input.txt") << script;
    engine::RunnerOptions o;
    o.contentDir = contentDir;
    o.scene = scene;
    o.dataDir = folder / "data";
    o.inputFile = folder / "input.txt";
    o.traceFile = folder / "trace.jsonl";
    return o;
}

}  // namespace testing_support
