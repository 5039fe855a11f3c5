/*
 * Turns the input state of each frame into one line of text, so that two runs can be compared by
 * comparing their logs. The component, placed by a small scene file, writes the lines as the
 * engine updates it; afterwards the lines are picked out of the whole log by their prefix. The
 * type must be registered before that scene is loaded, since the scene refers to it by name.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace testing_support {

// Logs, every frame, all that the game's input shows: keys held and their
// one-frame flags, axes, pointer, buttons, touches, the pad, the frame's changes and the focus.
// Two runs that log the same lines saw the same input.
class InputStateLog : public engine::Component {
public:
    void update() override { engine::Log::info(describeInput(engine().input(), engine().time().frameCount())); }
    static void describe(engine::Fields<InputStateLog>&) {}

    // Static and free of component state, so a line can also be made from an Input without a
    // scene.
    static std::string describeInput(const engine::Input& in, long long frame) {
        using engine::Key;
        std::ostringstream out;
        // Nine significant digits are enough to tell any two different floats apart; the default
        // six could hide a small difference between runs.
        out.precision(9);
        out << "input " << frame << " keys";
        for (int k = 0; k < engine::keyCount; ++k) {
            const Key key = static_cast<Key>(k);
            // Idle keys are left out to keep lines short, but a key released this frame is no
            // longer held and must still be listed.
            if (!in.key(key) && !in.keyDown(key) && !in.keyUp(key)) continue;
            // A key shows as "+v" on the frame it goes down, "+" while it stays held and "^" on
            // the frame it is let go.
            out << ' ' << engine::keyName(key) << (in.key(key) ? "+" : "") << (in.keyDown(key) ? "v" : "") << (in.keyUp(key) ? "^" : "");
        }
        out << " axes " << in.axisSetting("Horizontal") << ' ' << in.axisSetting("Vertical") << " reads " << in.axis("Horizontal") << ' '
            << in.axis("Vertical");
        out << " pointer " << in.pointerPosition().x << ' ' << in.pointerPosition().y << " buttons";
        for (int b = 0; b < engine::Input::pointerButtons; ++b) {
            out << ' ' << in.pointerButton(b) << in.pointerButtonDown(b) << in.pointerButtonUp(b);
        }
        out << " touches";
        for (const engine::Touch& t : in.touches()) {
            out << ' ' << t.id << '@' << t.position.x << ',' << t.position.y << '/' << static_cast<int>(t.phase);
        }
        const engine::Gamepad& pad = in.pad();
        out << " pad";
        for (int a = 0; a < engine::padAxisCount; ++a) out << ' ' << pad.axis(static_cast<engine::PadAxis>(a));
        for (int b = 0; b < engine::padButtonCount; ++b) {
            const auto button = static_cast<engine::PadButton>(b);
            out << ' ' << pad.button(button) << pad.buttonDown(button) << pad.buttonUp(button);
        }
        // The aim part is missing altogether when there is no aim, which keeps that apart from an
        // aim of 0,0.
        if (const std::optional<engine::Vec2> aim = in.aimStick()) out << " aim " << aim->x << ',' << aim->y;
        out << " changes";
        for (const engine::PointerChange& c : in.changesThisFrame()) {
            out << ' ' << static_cast<int>(c.kind) << ':' << c.id << '@' << c.position.x << ',' << c.position.y;
        }
        out << " focus " << in.hasFocus() << in.focusLost() << in.focusGained();
        return out.str();
    }
};

inline void registerInputStateLog() { engine::Registry::global().add<InputStateLog>("InputStateLog"); }

// A scene file of one object that logs the input, for runs that load scenes by path.
inline std::filesystem::path writeInputStateLogScene(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "InputStateLog.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. The folder must already exist.
    std::ofstream(file) << R"({"format": "snowfront-scene", "version": 1,
                               "objects": [{"name": "Log", "components": [{"type": "InputStateLog"}]}]})";
    return file;
}

// The lines that InputStateLog wrote, in order.
inline std::vector<std::string> inputLines(const std::vector<engine::LogLine>& log) {
    std::vector<std::string> lines;
    for (const engine::LogLine& l : log) {
        // Matches only at the start of the text; the prefix must stay the same as the one
        // describeInput writes.
        if (l.text.rfind("input ", 0) == 0) lines.push_back(l.text);
    }
    return lines;
}

}  // namespace testing_support
