/*
 * Plays the game by reading the scene and the player's record and answering with axes, key taps
 * and touches. Each drive() call releases the taps of the call before, then gives way in turn to
 * open screens, the drill, a throw being lined up, a fight and last the chosen goal; the first
 * that applies ends the call. enterMap() surveys the map and resets the state that belongs to it.
 * The lanes of fire computed in drive() are shared by strafing, flanking and path finding, so they
 * must be fresh before any of these run. Deadlines kept in members carry decisions from one call
 * to the next.
 */
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Bullet.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionMap.h"
#include "game/player/PlayerMovement.h"
#include "game/soldiers/SoldierBase.h"
#include "game/vehicles/CannonManager.h"
#include "game/vehicles/MaximManager.h"
#include "game/vehicles/TankManager.h"

namespace game {

using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

constexpr float clearance = 0.45f;      // half a soldier's width, and a little room
constexpr float shootingRange = 11.5f;  // a bullet's flight before it is gone
constexpr float throwingRange = 5.0f;   // a bottle's flight
constexpr double shotInterval = 0.3;    // between two aimed shots
constexpr double throwInterval = 1.2;   // the bottle's cool-down, and a little
constexpr double replanInterval = 1.5;
constexpr double stuckCheckInterval = 1.2;
constexpr float waypointReach = 0.6f;
constexpr int lowHealth = 45;
constexpr double screenTapInterval = 0.6;
constexpr double retreatSeconds = 2.5;  // away from a doomed tank before its ammunition goes up
constexpr int touchId = 7;              // a finger of its own, apart from any script's
constexpr double giveUpSeconds = 25;
constexpr float bulletSpread = 0.3f;  // how far a bullet may stray to either side of its aim
constexpr int futileShots = 8;        // at one soldier without a hit: he is out of reach from here
constexpr double futileSetAside = 10;
constexpr float nearbySupplies = 12;
constexpr double setAsideSeconds = 60;
constexpr float maximLaneHalfWidth = 1.3f;   // a bullet's way, his width and a step's room
constexpr float cannonLaneHalfWidth = 2.5f;  // the shell's blast reaches 1.3 round where it lands
constexpr float shortestFuse = 1.0f;         // seconds a cannon shell flies, at least and at most
constexpr float longestFuse = 3.5f;
constexpr float tankShortestFuse = 0.5f;  // and a tank's
constexpr float tankLongestFuse = 2.5f;
constexpr float flankDistance = 6;       // from a gun's crew: near enough to hit, clear of the sandbags
constexpr float strafeLookAhead = 1.2f;  // open ground needed ahead for a step aside
constexpr double strafeShortest = 0.6;   // seconds one way before turning back
constexpr double strafeLongest = 1.4;

// Dereferences the singleton without a check; drive() returns early while there is none, so the
// steps it calls may use this freely.
ZamPlayer& record() { return MySingleton::Instance()->zamPlayer; }

bool activeAt(engine::Engine& engine, const char* path) {
    GameObject* o = engine.find(path);
    return o && o->activeInHierarchy();
}

float distanceBetween(Vec2 a, Vec2 b) { return (a - b).length(); }

// The first thing along the ray that stops a bullet: bullets in flight and
// trigger areas are looked through.
std::optional<engine::RaycastHit> firstSolid(const engine::Physics2D& physics, Vec2 from, Vec2 along, float length, unsigned mask) {
    // Bounds the number of casts, so a crowd of bullets or triggers cannot hold the loop for long.
    // When the limit is used up, the ray counts as clear.
    constexpr int mostLookedThrough = 8;
    constexpr float beyond = 0.15f;  // past a bullet's width
    float travelled = 0;
    for (int i = 0; i < mostLookedThrough && travelled < length; ++i) {
        auto hit = physics.raycast(from + along * travelled, along, length - travelled, mask);
        if (!hit || !hit->collider) return std::nullopt;
        if (!hit->collider->isTrigger && !hit->collider->gameObject().getComponent<Bullet>()) {
            // The cast began part of the way along, so its distance is made relative to the
            // original start. A trigger at 2.0 moves the next cast to 2.15; a wall 1.0 beyond that
            // is reported at 3.15.
            hit->distance += travelled;
            return hit;
        }
        travelled += hit->distance + beyond;
    }
    return std::nullopt;
}

bool isLivingEnemy(const GameObject& o, int enemyLayer) {
    if (o.layer() != enemyLayer || !o.activeInHierarchy()) return false;
    const auto* soldier = o.getComponent<SoldierBase>();
    return soldier && !soldier->IsDead;
}

}  // namespace

// Unscaled time keeps the autopilot's intervals independent of the game's time scale. Every
// deadline in this class is measured on this clock and must not be mixed with the engine's scaled
// time.
double Autopilot::now(engine::Engine& engine) const { return engine.time().unscaledTime(); }

Vec2 Autopilot::playerPosition() const { return player_ ? player_->transform().position().xy() : Vec2{}; }

void Autopilot::drive(engine::Engine& engine, Input& input) {
    // Comes before every early return, so a key or touch pressed in one call is let go in the
    // next, even if a screen has opened in between.
    releaseTaps(input);
    if (!MySingleton::Instance()) return;
    if (!player_) enterMap(engine);
    // Screens are handled before the player is required, because a dialog can be up while no
    // living player object is to be found.
    if (handleScreens(engine, input)) return;
    if (!player_ || !player_->activeInHierarchy()) return;

    const MissionMap* map = MissionMap::of(record().CurrentScene);
    if (map && map->goal == MissionMap::Goal::Never) {
        drill(engine, input);
        return;
    }
    // throwAt() sets the count to 3 and the next three calls bring it to 2, 1 and 0; the last
    // centres the stick and taps the throw. Returning here keeps fight() and pursue() from
    // steering elsewhere and spoiling the facing.
    if (facingFrames_ > 0) {
        // Still turning toward the throw: the joystick flick stays on for a physics step.
        if (--facingFrames_ == 0) {
            steer(input, {});
            tap(input, Key::G);
            nextThrow_ = now(engine) + throwInterval;
            // The retreat is carried out by pursue(), so an enemy in sight takes precedence and he
            // strafes instead.
            retreatUntil_ = now(engine) + retreatSeconds;
            retreatFrom_ = throwTarget_;
        }
        return;
    }
    lanes_ = linesOfFire(engine);
    // A fight comes before any goal, so he does not walk on past a soldier who can be hit from
    // here.
    if (fight(engine, input)) return;
    if (auto goal = chooseGoal(engine)) {
        pursue(engine, input, *goal);
    } else {
        steer(input, {});
    }
}

void Autopilot::enterMap(engine::Engine& engine) {
    GameObject* p = engine.find("Player");
    // With no suitable player nothing is reset and player_ stays empty, so drive() tries again at
    // its next call.
    if (!p || !p->getComponent<engine::Rigidbody2D>()) return;
    player_ = engine::Handle<GameObject>(p);
    // Surveyed on arrival, in the map's first frame (under its briefing), so no frame of play waits on it.
    grid_ = NavGrid::survey(engine, clearance);
    path_.clear();
    setAside_.clear();
    pathGoal_ = {};
    facingFrames_ = 0;
    retreatUntil_ = 0;
    sidestepUntil_ = 0;
    // Starts the stuck check from the arrival point; an old time and position from the last map
    // would give its first comparison no meaning.
    lastCheck_ = now(engine);
    lastCheckPosition_ = playerPosition();
    drillStep_ = DrillStep::Walk;
    drillStarted_ = -1;
}

bool Autopilot::handleScreens(engine::Engine& engine, Input& input) {
    const double t = now(engine);
    if (activeAt(engine, "BriefingDialog")) {
        steer(input, {});
        // Taps are spaced out because the dialog may stay active for several calls after one, and
        // a tap in each call would be a burst.
        if (t >= nextScreenTap_) {
            tap(input, Key::C);
            nextScreenTap_ = t + screenTapInterval;
        }
        return true;
    }
    const ZamPlayer& p = record();
    // Needs both the visible text and the record's own mark for this scene, so the text alone does
    // not end the run.
    if (activeAt(engine, "HUD/MissionCompleted/MissionCompletedText") && MySingleton::Instance()->getMissionCompleted(p.CurrentScene)) {
        engine::Log::info("autopilot: mission " + engine::enumName(p.CurrentScene) + " completed at " +
                          std::to_string(engine.time().time()) + " s");
        engine.quit();
        return true;
    }
    if (activeAt(engine, "HUD/GameOver")) {
        steer(input, {});
        GameObject* replay = engine.find("HUD/GameOver/ReplayButton");
        // Without the button he stands still and waits; true is returned either way, so no play
        // goes on under this screen.
        if (replay && t >= nextScreenTap_) {
            const Vec2 at = playerPosition();
            engine::Log::info("autopilot: replaying the map (" + engine::enumName(p.DeathReason) + " at " + std::to_string(at.x) + ", " +
                              std::to_string(at.y) + ")");
            tapScreen(input, engine::RectTransform::rectOf(*replay).center());
            nextScreenTap_ = t + screenTapInterval;
            // Forgetting the player makes drive() call enterMap() again, which surveys the map
            // anew and drops paths and set-aside targets from the lost attempt.
            player_ = {};
        }
        return true;
    }
    return false;
}

void Autopilot::drill(engine::Engine& engine, Input& input) {
    // Each control in turn, the next once the last one has shown its effect,
    // as the camp's instructor would have it.
    constexpr double retrySeconds = 3;
    const ZamPlayer& p = record();
    const Vec2 me = playerPosition();
    const double t = now(engine);
    // A negative start time marks a step that has not begun. The position and counts are then
    // saved as the baseline against which the step's effect is judged.
    const bool fresh = drillStarted_ < 0;
    if (fresh) {
        drillStarted_ = t;
        drillFrom_ = me;
        drillCounts_ = {p.BulletCount, p.GrenadeCount, p.MagazineCount};
    }
    // An input that has shown no effect after three seconds is sent again. Only the timer
    // restarts; the baseline stays, so a late effect of the first try still counts.
    const bool retry = !fresh && t - drillStarted_ > retrySeconds;
    bool done = false;
    switch (drillStep_) {
        case DrillStep::Walk:
            steer(input, {1, 0});
            // The axis is held until he is more than 2 units from his starting point, then centred
            // so that he stands still for the next step.
            done = distanceBetween(me, drillFrom_) > 2;
            if (done) steer(input, {});
            break;
        case DrillStep::Fire:
            if (fresh || retry) tap(input, Key::Space);
            done = p.BulletCount < drillCounts_[0];
            break;
        case DrillStep::Aim:
            // Aims 3 units below him, a point that follows him if a retry finds him elsewhere.
            if (fresh || retry) aimShot(engine, input, me + Vec2{0, -3});
            // The same counter serves both firing steps, because the counts are saved afresh when
            // each step begins.
            done = p.BulletCount < drillCounts_[0];
            break;
        case DrillStep::Throw:
            if (fresh || retry) tap(input, Key::G);
            done = p.GrenadeCount < drillCounts_[1];
            break;
        case DrillStep::Reload:
            if (fresh || retry) tap(input, Key::R);
            done = p.MagazineCount < drillCounts_[2];
            break;
        case DrillStep::Finished: return;
    }
    if (retry) drillStarted_ = t;
    if (!done) return;
    engine::Log::info("autopilot: " + std::string(drillName(drillStep_)) + " done");
    // Advances by enumerator value, so the order of the enumerators is the order of the drill, and
    // Finished must directly follow the last exercise.
    drillStep_ = static_cast<DrillStep>(static_cast<int>(drillStep_) + 1);
    drillStarted_ = -1;
    if (drillStep_ == DrillStep::Finished) {
        engine::Log::info("autopilot: every control used");
        engine.quit();
    }
}

const char* Autopilot::drillName(DrillStep step) {
    switch (step) {
        case DrillStep::Walk: return "walking";
        case DrillStep::Fire: return "firing";
        case DrillStep::Aim: return "aiming";
        case DrillStep::Throw: return "throwing";
        case DrillStep::Reload: return "reloading";
        case DrillStep::Finished: break;
    }
    return "finished";
}

GameObject* Autopilot::nearestEnemy(engine::Engine& engine) const {
    auto* physics = engine.findSystem<engine::Physics2D>();
    engine::Camera* camera = engine::Camera::main(engine);
    if (!physics || !camera) return nullptr;
    const int enemyLayer = physics->layerIndex("Enemy");
    const engine::WorldRect view = camera->viewRect();
    const Vec2 me = playerPosition();
    GameObject* best = nullptr;
    // Starting from the range rather than from infinity rules out anyone too far to hit, with no
    // separate test.
    float bestDistance = shootingRange;
    engine.scene().forEachObject([&](GameObject& object) {
        GameObject* o = &object;
        if (!isLivingEnemy(*o, enemyLayer) || setAside(engine, *o)) return true;
        const Vec2 at = o->transform().position().xy();
        // aimShot() points at a place on the screen, so an enemy outside the camera's view is
        // passed over.
        if (at.x < view.min.x || at.x > view.max.x || at.y < view.min.y || at.y > view.max.y) return true;
        const float d = distanceBetween(at, me);
        // The distance is compared first, so the ray casts of inSight() are spent only on a
        // soldier who would become the new best.
        if (d < bestDistance && inSight(engine, *o)) {
            best = o;
            bestDistance = d;
        }
        return true;
    });
    return best;
}

bool Autopilot::inSight(engine::Engine& engine, const GameObject& target) const {
    auto* physics = engine.findSystem<engine::Physics2D>();
    if (!physics) return false;
    const Vec2 from = playerPosition();
    const Vec2 to = target.transform().position().xy();
    const Vec2 d = to - from;
    const float length = d.length();
    // At the same spot there is no direction to cast along, and the division below would be by
    // zero.
    if (length < 1e-3f) return true;
    const Vec2 along = d * (1 / length);
    // The way turned by a quarter and scaled to the spread: for a shot along (1, 0) this is (0,
    // 0.3), so the outer rays run 0.3 to either side.
    const Vec2 side{-along.y * bulletSpread, along.x * bulletSpread};
    const unsigned solid = physics->maskFromNames({"Default"});
    // Down the middle and along both sides of the bullet's way: a shot that
    // only just clears a tree trunk is a shot into the tree.
    for (const Vec2 offset : {Vec2{}, side, side * -1}) {
        const auto hit = firstSolid(*physics, from + offset, along, length, solid);
        if (!hit) continue;
        const GameObject* struck = &hit->collider->gameObject();
        bool onTarget = false;
        // A hit within 0.3 of the target's centre is taken as its own edge. With the target at 8,
        // a wall at 5 blocks the shot, while a hit at 7.8 does not.
        bool behindCover = hit->distance < length - 0.3f;
        // Climbs from the target to its parents to see whether one of them was struck. The target
        // itself is a clear hit; a parent counts as cover even inside the 0.3 allowance.
        for (const GameObject* o = &target; o; o = o->parent()) {
            if (o != struck) continue;
            onTarget = o == &target;
            behindCover = !onTarget;  // the nest it sits in is cover too
            break;
        }
        // One blocked ray of the three is enough to refuse the shot.
        if (behindCover && !onTarget) return false;
    }
    return true;
}

bool Autopilot::fight(engine::Engine& engine, Input& input) {
    const ZamPlayer& p = record();
    if (p.BulletCount <= 0 && p.MagazineCount <= 0) return false;  // nothing to fight with: on to the supplies
    GameObject* enemy = nearestEnemy(engine);
    if (!enemy) return false;
    const double t = now(engine);
    const Vec2 at = enemy->transform().position().xy();
    // Runs ahead of the ammunition and cool-down checks, so he keeps moving while he reloads or
    // waits for the next shot.
    strafe(engine, input, at);
    if (p.BulletCount <= 0) {
        // nextShot_ doubles as the reload timer, which keeps the reload key from being tapped
        // again in every call.
        if (p.MagazineCount > 0 && t >= nextShot_) {
            tap(input, Key::R);
            nextShot_ = t + 2.2;  // the reload takes two seconds
        }
        return true;
    }
    // A new target starts with no known velocity, so he is aimed at where he stands until 0.1
    // seconds have passed. After that, a move of 0.2 units in 0.1 seconds reads as 2 units a
    // second.
    if (shotAt_.get() != enemy) {
        shotAt_ = engine::Handle<GameObject>(enemy);
        shotsAtTarget_ = 0;
        shotAtSeen_ = at;
        shotAtSeenWhen_ = t;
        shotAtVelocity_ = {};
    } else if (t - shotAtSeenWhen_ >= 0.1) {
        // Soldiers walk by moving, not by a body's velocity: it is read off where he has been.
        shotAtVelocity_ = (at - shotAtSeen_) * static_cast<float>(1 / (t - shotAtSeenWhen_));
        shotAtSeen_ = at;
        shotAtSeenWhen_ = t;
    }
    // Stops 4 short of the overheating limit. He still returns true, so the fight keeps control
    // and he strafes while the weapon cools.
    if (p.WeaponTemperature >= Constants::MAX_WEAPON_OVERHEAT - 4 || t < nextShot_) return true;
    // Lead a walking soldier by the bullet's flight time.
    const auto* rifle = player_->getComponent<PlayerMovement>();
    // At distance 10 and bullet speed 20 the flight is 0.5 seconds, so a soldier walking at 2
    // units a second is led by 1 unit. With no usable speed the lead is zero, which avoids
    // dividing by zero.
    const float flight = rifle && rifle->bulletSpeed > 0 ? distanceBetween(at, playerPosition()) / rifle->bulletSpeed : 0;
    aimShot(engine, input, at + shotAtVelocity_ * flight);
    nextShot_ = t + shotInterval;
    // The count starts over when the target changes. The eighth shot at the same soldier sets him
    // aside for ten seconds, during which nearestEnemy() and chooseGoal() both skip him.
    if (++shotsAtTarget_ >= futileShots) {
        engine::Log::info("autopilot: cannot hit " + enemy->name() + " from here");
        setAside_.push_back({shotAt_, t + futileSetAside});
        shotAt_ = {};
    }
    return true;
}

void Autopilot::strafe(engine::Engine& engine, Input& input, Vec2 enemy) {
    // Enemies fire where he stands, not where he will be: side to side across
    // their aim, he is gone by the time the bullet arrives.
    const double t = now(engine);
    const Vec2 me = playerPosition();
    const Vec2 toEnemy = enemy - me;
    const float length = toEnemy.length();
    if (length < 1e-3f) {
        steer(input, {});
        return;
    }
    // A unit vector at right angles to the enemy's direction, with its side given by strafeSign_.
    // An enemy at (3, 4) from him gives (-0.8, 0.6), or the reverse when the sign is negative.
    const Vec2 across = Vec2{-toEnemy.y, toEnemy.x} * (static_cast<float>(strafeSign_) / length);
    // Once he stands in a lane of fire, lanes stop ruling out directions; otherwise he might find
    // every way closed and stay in the line of fire.
    const bool inFireNow = NavGrid::lanesAt(me, lanes_) > 0;
    auto open = [&](Vec2 direction) {
        const Vec2 ahead = me + direction * strafeLookAhead;
        return (!grid_ || grid_->walkable(ahead)) && (inFireNow || NavGrid::lanesAt(ahead, lanes_) == 0);
    };
    Vec2 direction = across;
    // Turns back when the time is up or the way is closed. The random hold of 0.6 to 1.4 seconds
    // keeps the rhythm irregular.
    if (t >= strafeTurn_ || !open(direction)) {
        strafeSign_ = -strafeSign_;
        direction = across * -1;
        std::uniform_real_distribution<double> hold(strafeShortest, strafeLongest);
        strafeTurn_ = t + hold(random_);
    }
    // The reversed direction has not been tested yet, so it is checked here; with both sides
    // closed he stands still.
    steer(input, open(direction) ? direction : Vec2{});
}

void Autopilot::aimShot(engine::Engine& engine, Input& input, Vec2 target) {
    engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return;
    // The pointer must be in place before the key goes down, since the shot goes where the pointer
    // is.
    input.movePointer(camera->worldToScreenPoint({target.x, target.y, 0}));
    tap(input, Key::C);
}

bool Autopilot::setAside(engine::Engine& engine, const GameObject& object) const {
    const double t = now(engine);
    // Entries are not erased when they run out; the time test makes them lapse, and enterMap()
    // clears the list.
    return std::any_of(setAside_.begin(), setAside_.end(), [&](const SetAside& s) { return s.object.get() == &object && t < s.until; });
}

std::optional<Autopilot::Goal> Autopilot::chooseGoal(engine::Engine& engine) const {
    const ZamPlayer& p = record();
    const MissionMap* map = MissionMap::of(p.CurrentScene);
    if (!map) return std::nullopt;
    const Vec2 me = playerPosition();
    std::optional<Goal> best;
    float bestDistance = std::numeric_limits<float>::max();
    // Every call shares best and bestDistance, so several calls in a row pick the nearest object
    // over all their tags, not the nearest of the last one.
    auto consider = [&](const char* tag, Approach approach, auto&& wanted) {
        for (GameObject* o : engine.findAllWithTag(tag)) {
            if (!wanted(*o) || setAside(engine, *o)) continue;
            const float d = distanceBetween(o->transform().position().xy(), me);
            if (d < bestDistance) {
                bestDistance = d;
                best = Goal{engine::Handle<GameObject>(o), approach};
            }
        }
    };
    auto anyObject = [](const GameObject& o) { return o.activeInHierarchy(); };

    // Supplies first, when short of what the objective needs.
    if (p.Health < lowHealth) consider(ZamTags::RedCrossParcel, Approach::Pick, anyObject);
    // Health outranks everything else: a parcel found while he is weak ends the choice, however
    // near the other goals are.
    if (best) return best;
    bool needsBottles = false;
    for (std::string_view tag : map->cleared) {
        if (tag != ZamTags::Tank && tag != ZamTags::House) continue;
        // Bottles are needed while any tank or house on the map's list still stands; once they are
        // down, an empty supply is no reason for a detour.
        for (GameObject* o : engine.findAllWithTag(tag)) needsBottles = needsBottles || MissionManager::objectiveStanding(*o);
    }
    if (needsBottles && p.GrenadeCount <= 0) consider(ZamTags::GrenadeBox, Approach::Pick, anyObject);
    if (p.BulletCount <= 0 && p.MagazineCount <= 0) consider(ZamTags::Magazine, Approach::Pick, anyObject);
    if (best) return best;
    // Ammunition lying close by is worth the detour before it runs out.
    if (p.MagazineCount < 2) {
        consider(ZamTags::Magazine, Approach::Pick, anyObject);
        // A magazine 12 or more units away is dropped, and the distance is reset with it;
        // otherwise it would go on competing with the objectives below.
        if (best && bestDistance < nearbySupplies) return best;
        best.reset();
        bestDistance = std::numeric_limits<float>::max();
    }

    using G = MissionMap::Goal;
    switch (map->goal) {
        case G::Never: break;
        case G::CommanderTouchedOrNoLivingGeneral: consider(ZamTags::General, Approach::Touch, MissionManager::soldierLiving); break;
        case G::NoLivingSpy: consider(ZamTags::EnemySpy, Approach::Shoot, MissionManager::soldierLiving); break;
        case G::NoLivingSoldier: consider(ZamTags::EnemySoldier, Approach::Shoot, MissionManager::soldierLiving); break;
        case G::PlaneTouchedAndCleared:
            // Until the plane has been touched it competes by distance with the targets to be
            // cleared; afterwards only those targets are left.
            if (!MySingleton::Instance()->PlaneCollided) consider(ZamTags::Plane, Approach::Touch, anyObject);
            [[fallthrough]];
        case G::Cleared:
            for (std::string_view tag : map->cleared) {
                const bool bottle = tag == ZamTags::Tank || tag == ZamTags::House;
                // The lookup takes a C string, and a string view need not end in a null character,
                // so the tag is copied first.
                const std::string name(tag);
                consider(name.c_str(), bottle ? Approach::Throw : Approach::Shoot, MissionManager::objectiveStanding);
            }
            break;
    }
    return best;
}

void Autopilot::pursue(engine::Engine& engine, Input& input, const Goal& goal) {
    const Vec2 me = playerPosition();
    const Vec2 at = goal.object->transform().position().xy();
    const double t = now(engine);
    if (t < retreatUntil_) {
        const Vec2 away = me - retreatFrom_;
        // Straight away from the throw's target at full tilt. Standing exactly on it gives no
        // direction, so he then goes right.
        steer(input, away.length() > 1e-3f ? away * (1 / away.length()) : Vec2{1, 0});
        return;
    }
    const float d = distanceBetween(me, at);
    if (goal.approach == Approach::Throw && d <= throwingRange && inSight(engine, *goal.object)) {
        // In range but still cooling down, he waits on the spot rather than walking on into the
        // target.
        if (t < nextThrow_ || record().GrenadeCount <= 0) {
            steer(input, {});
            return;
        }
        throwAt(input, at);
        return;
    }
    if (pathGoal_.get() != goal.object.get()) {
        // A new goal: say so in the trace, so that a lost playtest can be read.
        engine::Log::info("autopilot: heading for " + goal.object->name() + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        pathGoal_ = goal.object;
        // A time far in the past makes the plan look stale, so walkToward() plans a new path at
        // once.
        pathPlanned_ = -100;
        flankReached_ = false;
        goalSince_ = t;
        goalBest_ = d;
    }
    // Progress means coming more than 1 unit nearer than the best so far: from 20, only a distance
    // below 19 restarts the 25 seconds. Pacing back and forth therefore does not count.
    if (d < goalBest_ - 1) {
        goalBest_ = d;
        goalSince_ = t;
    } else if (t - goalSince_ > giveUpSeconds) {
        // No nearer for a long while: try the others first and come back later.
        engine::Log::info("autopilot: leaving " + goal.object->name() + " for now");
        setAside_.push_back({goal.object, t + setAsideSeconds});
        // Forgetting the goal makes a later return to it count as new, with a fresh clock and a
        // fresh approach from the flank.
        pathGoal_ = {};
        return;
    }
    const bool gun = goal.object->getComponent<MaximManager>() || goal.object->getComponent<CannonManager>();
    if (gun && !flankReached_) {
        const std::optional<Vec2> spot = flankOf(*goal.object);
        // With no usable spot, or once he is within reach of it, flankReached_ is set and he heads
        // for the gun itself until the goal changes.
        if (spot && distanceBetween(*spot, me) > waypointReach) {
            walkToward(engine, input, *spot);
            return;
        }
        // There, and the crew still not seen: something covers them from the spot.
        flankReached_ = true;
    }
    walkToward(engine, input, at);
}

// Gives each active, standing gun or tank the strips of ground its fire covers, as segments with a
// half width. They follow where the weapons point at this moment, which is why drive() rebuilds
// them in each call.
std::vector<NavGrid::Lane> Autopilot::linesOfFire(engine::Engine& engine) const {
    std::vector<NavGrid::Lane> lanes;
    engine.scene().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !MissionManager::objectiveStanding(o)) return true;
        const Vec2 facing = o.transform().up();
        if (const auto* maxim = o.getComponent<MaximManager>()) {
            const Vec2 muzzle =
                maxim->bulletSpawnPoint ? maxim->bulletSpawnPoint->transform().position().xy() : o.transform().position().xy();
            // Speed times lifetime is how far a bullet gets, so the lane ends where the bullet
            // does.
            lanes.push_back({muzzle, muzzle + facing * (maxim->bulletSpeed * maxim->bulletLife), maximLaneHalfWidth});
        } else if (const auto* cannon = o.getComponent<CannonManager>()) {
            // The shell slows in the air; where it lands lies between its shortest and longest flights.
            const Vec2 muzzle =
                cannon->CannonShellSpawnPoint ? cannon->CannonShellSpawnPoint->transform().position().xy() : o.transform().position().xy();
            const auto* shell = cannon->CannonShell ? cannon->CannonShell->getComponent<engine::Rigidbody2D>() : nullptr;
            // The launch is treated as an impulse, so a heavier shell leaves more slowly: 20 with
            // a mass of 2 starts at 10. Without a body the mass is taken as 1.
            const float speed = cannon->bulletSpeed / (shell ? shell->mass : 1);
            const float drag = shell ? shell->linearDrag : 0;
            // Distance flown under linear drag. At speed 10 and drag 0.5, one second covers about
            // 7.9 units instead of 10, and 3.5 seconds about 16.5 instead of 35. The plain product
            // serves for zero drag, where the formula would divide by zero.
            auto flight = [&](float seconds) { return drag > 0 ? speed / drag * (1 - std::exp(-drag * seconds)) : speed * seconds; };
            lanes.push_back({muzzle + facing * flight(shortestFuse), muzzle + facing * flight(longestFuse), cannonLaneHalfWidth});
        } else if (const auto* tank = o.getComponent<TankManager>(); tank && !tank->holdFire) {
            // Its machine gun fires along the hull at what it sees; its gun shells where the turret points.
            const Vec2 gun = tank->bulletSpawnPoint ? tank->bulletSpawnPoint->transform().position().xy() : o.transform().position().xy();
            lanes.push_back({gun, gun + facing * static_cast<float>(tank->lineOfSightLength), maximLaneHalfWidth});
            // The turret turns apart from the hull, so the shell's lane uses its direction; a tank
            // without one falls back on the hull.
            const engine::Transform& turret = tank->Tower ? tank->Tower->transform() : o.transform();
            const Vec2 muzzle = tank->CannonShellSpawnPoint ? tank->CannonShellSpawnPoint->transform().position().xy() : gun;
            const auto* shell = tank->CannonShell ? tank->CannonShell->getComponent<engine::Rigidbody2D>() : nullptr;
            const float speed = tank->cannonBulletSpeed / (shell ? shell->mass : 1);
            // A start speed of 8 gives a lane from 4 to 20 units beyond the muzzle; the ground
            // nearer than that is left out.
            lanes.push_back(
                {muzzle + turret.up() * (speed * tankShortestFuse), muzzle + turret.up() * (speed * tankLongestFuse), cannonLaneHalfWidth});
        }
        return true;
    });
    return lanes;
}

std::optional<Vec2> Autopilot::flankOf(const GameObject& gun) const {
    const Vec2 at = gun.transform().position().xy();
    const Vec2 behind = gun.transform().up() * -1;
    const Vec2 me = playerPosition();
    std::optional<Vec2> best;
    // Tries straight behind the gun, then both rear diagonals and both sides, each 6 units away.
    // For a gun at the origin facing (0, 1) these include (0, -6), (6, 0) and (-6, 0).
    for (const float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f}) {
        const Vec2 spot = at + engine::rotate(behind, turn) * flankDistance;
        if (grid_ && !grid_->walkable(spot)) continue;
        // A spot behind one gun may lie in front of another, so any spot inside a lane is refused.
        if (NavGrid::lanesAt(spot, lanes_) > 0) continue;
        if (!best || distanceBetween(spot, me) < distanceBetween(*best, me)) best = spot;
    }
    return best;
}

void Autopilot::throwAt(Input& input, Vec2 target) {
    const Vec2 d = target - playerPosition();
    // A fifth of full tilt, enough to set his facing with little movement. The lower bound on the
    // length prevents a division by zero when the target is where he stands.
    steer(input, d * (1 / std::max(d.length(), 1e-3f)) * 0.2f);
    throwTarget_ = target;
    facingFrames_ = 3;
}

void Autopilot::walkToward(engine::Engine& engine, Input& input, Vec2 target) {
    const double t = now(engine);
    const Vec2 me = playerPosition();
    // A sidestep runs its full time before anything else, or the next plan could send him straight
    // back into the obstacle.
    if (t < sidestepUntil_) {
        steer(input, sidestep_);
        return;
    }
    if (t - lastCheck_ >= stuckCheckInterval) {
        // Less than half a unit between two checks at least 1.2 seconds apart counts as stuck.
        const bool stuck = distanceBetween(me, lastCheckPosition_) < 0.5f;
        lastCheck_ = t;
        lastCheckPosition_ = me;
        if (stuck) {
            // Something not on the map's survey (a vehicle, a soldier) is in the way.
            std::uniform_real_distribution<float> angle(0, 6.2831853f);
            const float a = angle(random_);
            sidestep_ = {std::cos(a), std::sin(a)};
            sidestepUntil_ = t + 0.7;
            // Marks the plan as stale, so the next path starts from wherever the sidestep leaves
            // him.
            pathPlanned_ = -100;
            steer(input, sidestep_);
            return;
        }
    }
    // Plans are reused for up to 1.5 seconds to spare the search, but not if the path is empty or
    // the target has moved more than 2 units from where it was planned.
    if (t - pathPlanned_ >= replanInterval || path_.empty() || distanceBetween(target, pathTarget_) > 2) {
        pathTarget_ = target;
        // Without a grid the path is empty, and the target added below makes it a straight walk.
        path_ = grid_ ? grid_->path(me, target, lanes_) : std::vector<Vec2>{};
        pathPlanned_ = t;
        // Into the thing itself at the end: a pickup or a plane is taken by touching it.
        path_.push_back(target);
    }
    while (path_.size() > 1 && distanceBetween(me, path_.front()) < waypointReach) path_.erase(path_.begin());
    // There is always a front: the target was appended at planning, and the loop above never
    // removes the last point.
    const Vec2 next = path_.front();
    const Vec2 d = next - me;
    const float length = d.length();
    // Practically on the point: stopping avoids dividing by a tiny length, and the cleared path
    // forces a new plan next time.
    if (length < 0.05f) {
        path_.clear();
        steer(input, {});
        return;
    }
    steer(input, d * (1 / length));
}

void Autopilot::steer(Input& input, Vec2 direction) {
    // The axes keep their values until set again, so standing still needs an explicit zero
    // direction.
    input.setAxis("Horizontal", direction.x);
    input.setAxis("Vertical", direction.y);
}

void Autopilot::tap(Input& input, Key key) {
    input.pressKey(key);
    // Remembered so that releaseTaps() can let the key go at the next drive() call, which turns
    // the press into a tap.
    tapped_.push_back(key);
}

void Autopilot::tapScreen(Input& input, Vec2 screen) {
    input.touchDown(touchId, screen);
    touching_ = true;
    touchAt_ = screen;
}

void Autopilot::releaseTaps(Input& input) {
    for (Key k : tapped_) input.releaseKey(k);
    tapped_.clear();
    // The finger lifts at the point where it went down, so the pair reads as a tap and not a drag.
    if (touching_) input.touchUp(touchId, touchAt_);
    touching_ = false;
}

}  // namespace game
