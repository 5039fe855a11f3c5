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
    // Writes out what is buffered and closes the file; false (with the reason
    // in `error`) when any line could not be written.
    bool close(std::string& error);
    // Set once a line could not be written; later lines are dropped.
    const std::string& failure() const { return failure_; }

private:
    void fail();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string failure_;
};

}  // namespace engine
