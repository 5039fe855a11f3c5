#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// The JSON Lines trace of a headless run: one object a line, each stamped
// with the game time ("t"), the unscaled time ("rt") and the frame.
class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Returns false (with the reason in `error`) when the file cannot be made.
    bool open(const std::filesystem::path& file, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void write(const Engine& engine, const std::string& type, nlohmann::json fields);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine
