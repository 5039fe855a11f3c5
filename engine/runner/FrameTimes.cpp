#include "engine/runner/FrameTimes.h"

#include <cerrno>
#include <cstring>

namespace engine {

FrameTimes::~FrameTimes() {
    if (file_) std::fclose(file_);
}

bool FrameTimes::open(const std::filesystem::path& file, std::string& error) {
    file_ = std::fopen(file.string().c_str(), "w");
    if (!file_) {
        error = "--frame-times: cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // A line at a time, so a run that is ended abruptly keeps its frames up to there.
    std::setvbuf(file_, nullptr, _IOLBF, 256);
    return true;
}

void FrameTimes::beginFrame() {
    if (file_) began_ = std::chrono::steady_clock::now();
}

void FrameTimes::endFrame() {
    if (!file_) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began_;
    std::fprintf(file_, "%.3f\n", took.count());
}

}  // namespace engine
