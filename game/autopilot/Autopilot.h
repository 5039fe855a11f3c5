#pragma once
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/runner/InputDriver.h"
#include "game/autopilot/NavGrid.h"

namespace engine {
class GameObject;
}

namespace game {

// Plays a mission the way a person would: through the joystick axes and the
// fire, throw, reload and aim keys, the pointer and taps on the screen, and
// knowing only what is in the scene. It closes the briefing, fights the enemy
// soldiers it can see, walks the map to the objectives (bottles for tanks and
// houses, bullets for crews and soldiers, a touch for the plane), fetches
// health, bottles and ammunition when short, replays the map after a game
// over, and quits once the mission is stored as completed. It keeps out of
// the guns' lines of fire, takes their crews from the side, and fights on the
// move. In the training camp it runs through every control once and quits.
class Autopilot : public engine::InputDriver {
public:
    void drive(engine::Engine& engine, engine::Input& input) override;

private:
    enum class Approach { Shoot, Throw, Touch, Pick };
    struct Goal {
        engine::Handle<engine::GameObject> object;
        Approach approach = Approach::Shoot;
    };

    void enterMap(engine::Engine& engine);
    // Briefings, the game-over screen and the mission's end; true when one of them took the frame.
    bool handleScreens(engine::Engine& engine, engine::Input& input);
    void drill(engine::Engine& engine, engine::Input& input);
    bool fight(engine::Engine& engine, engine::Input& input);
    // Steps from side to side across the line to `enemy`, on open ground out of the lines of fire.
    void strafe(engine::Engine& engine, engine::Input& input, engine::Vec2 enemy);
    std::optional<Goal> chooseGoal(engine::Engine& engine) const;
    void pursue(engine::Engine& engine, engine::Input& input, const Goal& goal);
    void walkToward(engine::Engine& engine, engine::Input& input, engine::Vec2 target);
    // The strips the living machine guns and cannons fire along.
    std::vector<NavGrid::Lane> linesOfFire(engine::Engine& engine) const;
    // Where to take a gun's crew from: beside or behind it, out of the lines
    // of fire; none when nowhere round it is open.
    std::optional<engine::Vec2> flankOf(const engine::GameObject& gun) const;
    void steer(engine::Input& input, engine::Vec2 direction);
    bool inSight(engine::Engine& engine, const engine::GameObject& target) const;
    engine::GameObject* nearestEnemy(engine::Engine& engine) const;
    bool setAside(engine::Engine& engine, const engine::GameObject& object) const;
    void aimShot(engine::Engine& engine, engine::Input& input, engine::Vec2 target);
    void throwAt(engine::Input& input, engine::Vec2 target);

    void tap(engine::Input& input, engine::Key key);
    void tapScreen(engine::Input& input, engine::Vec2 screen);
    void releaseTaps(engine::Input& input);

    engine::Vec2 playerPosition() const;
    double now(engine::Engine& engine) const;

    engine::Handle<engine::GameObject> player_;
    std::optional<NavGrid> grid_;
    std::mt19937 random_{7};

    std::vector<engine::Key> tapped_;  // pressed last frame, lifted this one
    bool touching_ = false;
    engine::Vec2 touchAt_;
    double nextScreenTap_ = 0;
    double nextShot_ = 0;
    engine::Handle<engine::GameObject> shotAt_;  // the soldier of the last shots, and how many
    int shotsAtTarget_ = 0;
    engine::Vec2 shotAtSeen_;  // where he was last looked at, and when: his walk, for leading him
    double shotAtSeenWhen_ = 0;
    engine::Vec2 shotAtVelocity_;
    int strafeSign_ = 1;  // which way across the enemy's aim, and until when
    double strafeTurn_ = 0;
    double nextThrow_ = 0;
    int facingFrames_ = 0;  // frames left of the flick that turns him before a throw
    engine::Vec2 throwTarget_;

    // The path being walked, to whom, and when it was planned.
    engine::Handle<engine::GameObject> pathGoal_;
    std::vector<engine::Vec2> path_;
    std::vector<NavGrid::Lane> lanes_;  // the lines of fire of this frame
    engine::Vec2 pathTarget_;
    double pathPlanned_ = -100;
    bool flankReached_ = false;  // beside the gun of the goal: in to its crew
    // Since when the goal has come no nearer, and the goals given up on for a while.
    double goalSince_ = 0;
    float goalBest_ = 0;
    struct SetAside {
        engine::Handle<engine::GameObject> object;
        double until = 0;
    };
    std::vector<SetAside> setAside_;
    // Progress, for telling when he is stuck against something.
    engine::Vec2 lastCheckPosition_;
    double lastCheck_ = 0;
    double sidestepUntil_ = 0;
    engine::Vec2 sidestep_;
    double retreatUntil_ = 0;
    engine::Vec2 retreatFrom_;

    // The training camp's run through the controls.
    enum class DrillStep { Walk, Fire, Aim, Throw, Reload, Finished };
    static const char* drillName(DrillStep step);
    DrillStep drillStep_ = DrillStep::Walk;
    double drillStarted_ = -1;  // below zero: the step has not begun
    engine::Vec2 drillFrom_;
    std::array<int, 3> drillCounts_{};  // bullets, bottles, magazines when the step began
};

}  // namespace game
