#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/core/PerRun.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// What pausing and resuming do, for the quit dialog and the pause panel alike:
// click, stop or restart every game-time clock, and hide or show the touch
// controls. Sounds are not paused.
//
// Only a game that runs under the player's hands pauses: the clock going and
// the touch controls shown. Under a briefing (clock stopped, controls hidden),
// the game-over screen or the mission-completed panel (controls hidden) a pause
// changes nothing, and the resume that follows it leaves that screen as it is.
// A resume undoes only a pause of its own kind (the pause panel's, or the quit
// dialog's), so the quit dialog's "stay" opened over the pause panel leaves the
// game paused. Pauses do not count: two and one resume leave the game running.
class GamePause {
public:
    static bool running(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig);
    static void pause(engine::Component& caller, const engine::Handle<engine::GameObject>& padRig);
    static void resume(engine::Component& caller, const engine::Handle<engine::GameObject>& padRig);

private:
    static void set(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig, bool running);

    struct Paused {
        engine::Handle<engine::GameObject> in;  // an object of the scene it stopped: gone with it, so a load forgets the pause
        std::string by;                         // the kind of component that paused
    };
    static inline PerRun<Paused> paused{Paused{}};
};

}  // namespace game
