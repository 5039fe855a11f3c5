/*
 * Writes a run's events to a file, one JSON object a line: open, then write for each event, then
 * close, which reports the first failure of them all.
 */
#include "engine/runner/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/runtime/Engine.h"

namespace engine {

Trace::~Trace() {
    // Closing here reports nothing; a caller that must know whether the trace is whole calls close
    // first.
    if (file_) std::fclose(file_);
}

bool Trace::open(const std::filesystem::path& file, std::string& error) {
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) {
        error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = file;
    return true;
}

void Trace::write(const Engine& engine, const std::string& type, nlohmann::json fields) {
    // Stopping after the first failure keeps its reason from being overwritten.
    if (!file_ || !failure_.empty()) return;
    nlohmann::json line = nlohmann::json::object();
    line["t"] = engine.time().time();
    line["rt"] = engine.time().unscaledTime();
    line["frame"] = engine.time().frameCount();
    line["type"] = type;
    // Merged after the stamps, so a field named "t" or "type" replaces the stamp.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Invalid UTF-8 in a log text must not end the run; it is replaced instead.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) fail();
}

bool Trace::close(std::string& error) {
    if (file_) {
        // Flushing first brings out errors in buffered lines.
        if (failure_.empty() && std::fflush(file_) != 0) fail();
        if (std::fclose(file_) != 0 && failure_.empty()) fail();
        file_ = nullptr;
    }
    error = failure_;
    return failure_.empty();
}

void Trace::fail() { failure_ = "cannot write the trace " + path_.string() + ": " + std::strerror(errno); }

}  // namespace engine
