#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log. Game code logs from static helpers too, so this is not tied
// to one engine instance. Lines go to stderr (unless muted), to every listener,
// and to the capture when one is running.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Writing to stderr is on by default; tests and the runner may turn it off.
    static void setEchoToStderr(bool on);
    // Minimum level echoed to stderr (the capture and listeners see every line).
    static void setEchoLevel(LogLevel level);

    using Listener = std::function<void(const LogLine&)>;
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level, std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int listener_;
};

}  // namespace engine
