#pragma once
#include <functional>
#include <memory>

namespace engine {

class Engine;
class Input;

// Plays in a person's place: each frame, in the input phase, it writes what
// a player would press, move and touch. The game provides one, its autopilot,
// for `--autoplay` in the window and headless; it ends the run itself by
// asking the engine to quit.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void drive(Engine& engine, Input& input) = 0;

    // Makes a new driver for a run; the app passes the game's to the run.
    using Factory = std::function<std::unique_ptr<InputDriver>()>;
};

}  // namespace engine
