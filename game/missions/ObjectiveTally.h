#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

struct MissionMap;

// How far a map's objective has come, as the HUD's counter shows it: how many
// of the things the objective asks for (tanks, houses, generals...) there are
// and how many are already out of action, by the same rules as the objective
// test. Every such thing seen once stays counted, so that one removed after
// its death still counts as done and one that appears later (a soldier
// stepping out of a house) adds to the total. A touch the objective asks for
// (the plane) counts as one more thing to do.
class ObjectiveTally {
public:
    // Looks at the scene again.
    void count(engine::Engine& engine, const MissionMap& map);

    int done() const { return total() - left_; }
    int total() const { return static_cast<int>(seen_.size()) + touches_; }
    // What is counted, in capitals: "TANKS", or "TANK" when there is one;
    // "TARGETS" for an objective of several kinds.
    const std::string& word() const { return word_; }

private:
    void remember(engine::GameObject& object);

    std::vector<engine::Handle<engine::GameObject>> seen_;
    int touches_ = 0;
    int left_ = 0;
    std::string word_;
};

}  // namespace game
