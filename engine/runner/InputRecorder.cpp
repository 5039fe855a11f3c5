/*
 * Records a run by comparison: record notes the state of keys, axes, pad, pointer changes and
 * focus, lets the devices write, and turns the differences into InputCommands. write only appends
 * a command's text to pending_; commit sends the frame's text to the file in one go. open comes
 * first and puts the settings ahead of the timed lines, record follows once per frame, and finish
 * adds the closing quit line, stamped with the time the last record left in lastTime_.
 */
#include "engine/runner/InputRecorder.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/services/Log.h"

namespace engine {
namespace {

using Kind = InputCommand::Kind;

// These spellings go into the axis lines and must be ones the script parser accepts, which matches
// them exactly.
constexpr std::array<std::string_view, 2> axisNames = {"Horizontal", "Vertical"};

InputCommand fromChange(double time, const PointerChange& change) {
    using P = PointerChange::Kind;
    InputCommand c{.time = time, .x = change.position.x, .y = change.position.y};
    switch (change.kind) {
        case P::Move: c.kind = Kind::PointerMove; break;
        case P::ButtonDown: c.kind = Kind::PointerDown; break;
        case P::ButtonUp: c.kind = Kind::PointerUp; break;
        case P::TouchDown: c.kind = Kind::TouchDown; break;
        case P::TouchMove: c.kind = Kind::TouchMove; break;
        case P::TouchUp: c.kind = Kind::TouchUp; break;
    }
    if (c.kind == Kind::PointerDown || c.kind == Kind::PointerUp) {
        c.button = change.id;
    } else {
        c.touchId = change.id;
    }
    return c;
}

// The changes of an on/off state (a key held, the focus) in one frame. Its
// flags tell whether it went on, off or both; the order follows from how it
// was before, and a last change from how it is now.
void forEachChange(bool before, bool wentOn, bool wentOff, bool now, const std::function<void(bool on)>& change) {
    bool state = before;
    auto toggle = [&] {
        state = !state;
        change(state);
    };
    // A key that was up and has both flags was tapped: on, then off. One that was held and has
    // both was released and pressed again: off, then on.
    if (before ? wentOff : wentOn) toggle();
    if (before ? wentOn : wentOff) toggle();
    // With before false, both flags set and now true, the two toggles above end at off, so a third
    // change, on, is reported to finish the frame in the right state.
    if (state != now) toggle();
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file, const InputScriptSettings& settings,
                                                   std::string& error) {
    std::FILE* handle = std::fopen(file.c_str(), "w");
    if (!handle) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. From here the recorder owns the
    // handle, and the early return below closes it through the destructor.
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(handle, file));
    recorder->pending_ = "# Snowfront " SNOWFRONT_VERSION " input; play it with snowfront --headless --input <this file>\n";
    for (const std::string& line : formatInputScriptSettings(settings)) recorder->pending_ += line + "\n";
    if (!recorder->writePending()) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return recorder;
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

void InputRecorder::record(double time, Input& input, const std::function<void(Input&)>& devices) {
    std::array<bool, keyCount> held{};
    for (int k = 0; k < keyCount; ++k) held[static_cast<std::size_t>(k)] = input.key(static_cast<Key>(k));
    const std::array<float, 2> axes = {input.axisSetting(axisNames[0]), input.axisSetting(axisNames[1])};
    const Gamepad pad = input.pad();
    // Changes already in the list were there before the devices ran; only entries from this index
    // on are recorded.
    const std::size_t changesBefore = input.changesThisFrame().size();
    const bool focused = input.hasFocus();

    devices(input);

    for (int k = 0; k < keyCount; ++k) {
        const Key key = static_cast<Key>(k);
        forEachChange(held[static_cast<std::size_t>(k)], input.keyDown(key), input.keyUp(key), input.key(key),
                      [&](bool down) { write({.time = time, .kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key}); });
    }
    for (std::size_t i = 0; i < axisNames.size(); ++i) {
        const float value = input.axisSetting(axisNames[i]);
        if (value != axes[i]) write({.time = time, .kind = Kind::Axis, .axis = std::string(axisNames[i]), .value = value});
    }
    const Gamepad& padNow = input.pad();
    for (int b = 0; b < padButtonCount; ++b) {
        const PadButton button = static_cast<PadButton>(b);
        forEachChange(pad.button(button), padNow.buttonDown(button), padNow.buttonUp(button), padNow.button(button), [&](bool down) {
            write({.time = time, .kind = down ? Kind::PadButtonDown : Kind::PadButtonUp, .padButton = button});
        });
    }
    for (int a = 0; a < padAxisCount; ++a) {
        const PadAxis axis = static_cast<PadAxis>(a);
        const float value = padNow.axis(axis);
        if (value != pad.axis(axis)) write({.time = time, .kind = Kind::PadAxisValue, .value = value, .padAxis = axis});
    }
    const std::vector<PointerChange>& changes = input.changesThisFrame();
    for (std::size_t i = changesBefore; i < changes.size(); ++i) write(fromChange(time, changes[i]));
    forEachChange(focused, input.focusGained(), input.focusLost(), input.hasFocus(),
                  [&](bool gained) { write({.time = time, .kind = gained ? Kind::FocusGained : Kind::FocusLost}); });
    commit();
    // Set even in a frame without changes, so the quit line falls at the last frame, not the last
    // input: with input until 3 s in a 10 s run it is stamped 10.
    lastTime_ = time;
    recordedFrame_ = true;
}

void InputRecorder::finish() {
    if (recordedFrame_) write({.time = lastTime_, .kind = Kind::Quit});
    commit();
}

void InputRecorder::write(const InputCommand& command) {
    pending_ += formatInputCommand(command);
    pending_ += '\n';
}

bool InputRecorder::writePending() {
    // fputs may only fill the buffer, so a full disk can show up first in fflush; both must
    // succeed. fflush is skipped after a failed fputs, which keeps the errno of the first failure.
    const bool written = std::fputs(pending_.c_str(), file_) >= 0 && std::fflush(file_) == 0;
    pending_.clear();
    return written;
}

// A full disk must not end the game; the recording stops, and says so.
void InputRecorder::commit() {
    if (!file_ || writePending()) return;
    Log::error("cannot write the recording " + path_.string() + ": " + std::strerror(errno) + "; the rest of the run is not recorded");
    std::fclose(file_);
    // Null keeps the destructor from closing the handle a second time.
    file_ = nullptr;
}

}  // namespace engine
