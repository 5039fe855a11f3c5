#pragma once
#include "engine/core/Fields.h"

namespace game {

// What the player did on the map he is playing, for the mission summary.
// Each count is made where its event happens (the shot, the hit, the kill);
// the mission manager starts it afresh with every map and stops its clock
// when the mission is completed.
class RunStats {
public:
    int Kills = 0;            // enemy soldiers killed by the player's bullets and bottles
    int ShotsFired = 0;       // the player's bullets
    int ShotsHit = 0;         // of those, the ones that struck an enemy soldier
    float StartedAt = 0;      // game seconds since start when the map began
    float PlayedSeconds = 0;  // game seconds from the map's start to the completion

    // Hits out of shots, in whole per cent rounded down; 0 before the first shot.
    int accuracyPercent() const;

    static void describe(engine::Fields<RunStats>& f);
};

}  // namespace game
