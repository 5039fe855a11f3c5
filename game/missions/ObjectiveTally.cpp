/*
 * Recounts a map's objective from the scene. Each count picks the tags from the map's goal, adds
 * newly found objects to a list that persists between counts, and works out afresh how many are
 * still standing or alive. Done is the total less what is left, so an object that vanishes moves
 * to the done side by itself.
 */
#include "game/missions/ObjectiveTally.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/runtime/Engine.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionMap.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

namespace {

struct Words {
    std::string_view tag;
    const char* one;
    const char* many;
};

constexpr std::array<Words, 8> words{{
    {ZamTags::Tank, "TANK", "TANKS"},
    {ZamTags::Cannon, "CANNON", "CANNONS"},
    {ZamTags::House, "HOUSE", "HOUSES"},
    {ZamTags::MachineGun, "NEST", "NESTS"},
    {ZamTags::Plane, "PLANE", "PLANES"},
    {ZamTags::General, "GENERAL", "GENERALS"},
    {ZamTags::EnemySpy, "SPY", "SPIES"},
    {ZamTags::EnemySoldier, "SOLDIER", "SOLDIERS"},
}};

// One tag picks its own word by the total; several tags, none, or a tag without a row fall back to
// TARGET or TARGETS.
std::string wordFor(const std::vector<std::string_view>& tags, int total) {
    const auto row =
        tags.size() == 1 ? std::find_if(words.begin(), words.end(), [&](const Words& w) { return w.tag == tags.front(); }) : words.end();
    if (row == words.end()) return total == 1 ? "TARGET" : "TARGETS";
    return total == 1 ? row->one : row->many;
}

}  // namespace

// Compares by object identity, so repeated counts add an object once. Entries are not erased here,
// which keeps the total from shrinking.
void ObjectiveTally::remember(engine::GameObject& object) {
    const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const auto& h) { return h.get() == &object; });
    if (!known) seen_.emplace_back(&object);
}

void ObjectiveTally::count(engine::Engine& engine, const MissionMap& map) {
    using Goal = MissionMap::Goal;
    const MySingleton& state = *MySingleton::Instance();
    std::vector<std::string_view> tags = map.cleared;
    bool soldiers = true;
    switch (map.goal) {
        case Goal::CommanderTouchedOrNoLivingGeneral: tags = {ZamTags::General}; break;
        case Goal::NoLivingSpy: tags = {ZamTags::EnemySpy}; break;
        case Goal::NoLivingSoldier: tags = {ZamTags::EnemySoldier}; break;
        default: soldiers = false; break;
    }
    // Only the remainder restarts. With three tanks seen and one destroyed, left is 2, total 3 and
    // done 1.
    left_ = 0;
    for (std::string_view tag : tags) {
        for (engine::GameObject* object : engine.findAllWithTag(tag)) {
            // What the objective test can never count does not count here either.
            if (soldiers ? !object->getComponent<SoldierBase>() : !object->getComponent<BaseManager>()) continue;
            remember(*object);
            left_ += (soldiers ? MissionManager::soldierLiving(*object) : MissionManager::objectiveStanding(*object)) ? 1 : 0;
        }
    }
    // Touching the general wins at once, however many are alive.
    if (map.goal == Goal::CommanderTouchedOrNoLivingGeneral && state.CommanderCollided) left_ = 0;
    // The touch comes on top of the plane object itself: one standing, untouched plane adds 2 to
    // the total and 2 to what is left.
    touches_ = map.goal == Goal::PlaneTouchedAndCleared ? 1 : 0;
    if (touches_ && !state.PlaneCollided) ++left_;
    // Has to come last, since total() needs both the remembered objects and touches_.
    word_ = wordFor(tags, total());
}

}  // namespace game
