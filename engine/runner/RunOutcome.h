#pragma once
#include <string>

namespace engine {

// How a run ended. The app turns it into the process's message and exit status.
enum class RunEnd {
    Normal,
    Refused,  // content, a script, an option or an output file was refused (before play, or a scene later)
    Failed,   // anything else: no window, a trace or a screenshot that could not be written
};

struct RunOutcome {
    RunEnd end = RunEnd::Normal;
    std::string problem;  // what went wrong, naming the file; empty after a normal end

    static RunOutcome refused(std::string why) { return {RunEnd::Refused, std::move(why)}; }
    static RunOutcome failed(std::string why) { return {RunEnd::Failed, std::move(why)}; }
};

}  // namespace engine
