#pragma once
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// --frame-times FILE: one line per frame, its wall time in milliseconds, so a
// playtest can tell its slowest frames. Each line is on disk once written.
class FrameTimes {
public:
    FrameTimes() = default;
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // False, with the reason in `error`, when the file cannot be made.
    bool open(const std::filesystem::path& file, std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    // Around one frame; without an open file nothing is measured.
    void beginFrame();
    void endFrame();

private:
    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point began_;
};

}  // namespace engine
