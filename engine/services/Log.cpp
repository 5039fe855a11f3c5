/*
 * Sends each log line to stderr and then to the registered listeners, all through one process-wide
 * state. The info, warning and error calls funnel into write, where the echo settings affect
 * stderr alone. LogCapture is itself a listener, registered on construction and removed on
 * destruction, that keeps copies of lines for exact comparison.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

// Built on first use, so logging works even during static initialisation elsewhere.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // Relies on the enum order: with echoLevel at Warning, Info is left out and Error printed.
    if (s.echo && level >= s.echoLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.listeners.empty()) return;
    LogLine line{level, std::string(text)};
    // A listener may remove itself while we iterate; copy the ids first.
    std::vector<int> ids;
    ids.reserve(s.listeners.size());
    for (auto& [id, fn] : s.listeners) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier listener may have removed this one; one added
        // meanwhile waits for the next line.
        auto it = s.listeners.find(id);
        if (it != s.listeners.end()) it->second(line);
    }
}

void Log::setEchoToStderr(bool on) { state().echo = on; }
void Log::setEchoLevel(LogLevel level) { state().echoLevel = level; }

int Log::addListener(Listener listener) {
    LogState& s = state();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture() {
    listener_ = Log::addListener([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::removeListener(listener_); }

bool LogCapture::contains(LogLevel level, std::string_view text) const { return count(level, text) > 0; }

int LogCapture::count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const LogLine& line : lines_) {
        // The whole text must match: "save" does not count "save failed".
        if (line.level == level && line.text == text) ++n;
    }
    return n;
}

}  // namespace engine
