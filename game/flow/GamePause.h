#pragma once
#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What pausing and resuming do, for the quit dialog and the pause panel alike:
// click, stop or restart every game-time clock, and hide or show the touch
// controls. Sounds are not paused.
class GamePause {
public:
    static void pause(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig);
    static void resume(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig);

private:
    static void set(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig, bool running);
};
