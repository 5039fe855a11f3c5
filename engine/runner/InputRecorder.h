#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/runner/InputScript.h"

namespace engine {

// Writes what the devices give the game's input, frame by frame, as an input
// script that the headless runner plays back to the same end. It compares the
// input state around the devices' writes instead of hooking each device, so it
// serves any of them and records exactly what the game reads; what the
// on-screen controls and the pad mapping make of it later in the frame is left
// out, since the replay makes that again. Within a frame, keys come first, then
// axes, then pad buttons and pad axes, then pointer and touch changes in their
// order, then focus changes. Every frame is flushed, so a run that ends
// abruptly keeps its input.
class InputRecorder {
public:
    // Starts the file with the settings' lines. Null, with the reason in
    // `error`, when the file cannot be made.
    static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file, const InputScriptSettings& settings, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Runs `devices` on `input` and writes what they changed, stamped `time`,
    // the frame's unscaled time. Call it first in a frame's input phase.
    void record(double time, Input& input, const std::function<void(Input&)>& devices);
    // The last line: the run ends after the last recorded frame.
    void finish();

private:
    InputRecorder(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}

    void write(const InputCommand& command);
    // Writes and flushes the pending lines; false when that failed (errno says why).
    bool writePending();
    // Writes the frame's lines, or stops recording when the file refuses them.
    void commit();

    std::FILE* file_;  // null once writing failed
    std::filesystem::path path_;
    std::string pending_;
    double lastTime_ = 0;
    bool recordedFrame_ = false;
};

}  // namespace engine
