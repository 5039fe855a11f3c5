#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/runner/RunOutcome.h"
#include "engine/runner/RunnerHooks.h"
#include "engine/runtime/LaunchOptions.h"

namespace engine {

class FrameTimes;
class Trace;
struct InputCommand;
struct InputScript;

struct RunnerOptions : LaunchOptions {
    double dt = 1.0 / 60.0;  // every frame's duration in seconds
    std::optional<double> seconds;
    std::filesystem::path inputFile;
    std::filesystem::path traceFile;
};

// Plays a scene without a window from an input script, writing a trace. The
// run is refused when the content, the script or an output file is (before
// anything runs), or when a scene loaded later is; it fails when the trace
// cannot be written.
class HeadlessRunner {
public:
    // The shortest and longest frame (--dt) a run takes. A shorter frame would
    // barely move the clock: the run would take forever to reach its end, or
    // never, once a frame no longer adds anything to the time.
    static constexpr double shortestFrame = 1e-4;
    static constexpr double longestFrame = 1;

    explicit HeadlessRunner(RunnerHooks hooks = {});

    RunOutcome run(const RunnerOptions& options) const;

private:
    // The script's commands, in time order, and its settings; refused when the
    // file is, or a line dumps under a name nothing dumps under.
    std::optional<RunOutcome> readScript(const RunnerOptions& options, InputScript& script) const;
    // Opened before anything runs, so that a path that cannot be written refuses the run.
    static std::optional<RunOutcome> openOutputs(const RunnerOptions& options, Trace& trace, FrameTimes& frameTimes);
    // Frames until the run's end: its frames or seconds, the script's quit line,
    // the game's quit, a content error or a trace that cannot be written.
    RunOutcome playFrames(Engine& game, const RunnerOptions& options, const std::vector<InputCommand>& commands, InputDriver* driver,
                          Trace& trace, FrameTimes& frameTimes) const;

    RunnerHooks hooks_;
    Dumps dumps_;
};

}  // namespace engine
