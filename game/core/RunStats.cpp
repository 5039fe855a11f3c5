/*
 * Works out the shooting accuracy and lists the statistics by field name.
 */
#include "game/core/RunStats.h"

namespace game {

// Multiplying before dividing keeps the fraction: 7 hits of 9 shots give 700 / 9 = 77.
int RunStats::accuracyPercent() const { return ShotsFired > 0 ? ShotsHit * 100 / ShotsFired : 0; }

void RunStats::describe(engine::Fields<RunStats>& f) {
    f("Kills", &RunStats::Kills);
    f("ShotsFired", &RunStats::ShotsFired);
    f("ShotsHit", &RunStats::ShotsHit);
    f("StartedAt", &RunStats::StartedAt);
    f("PlayedSeconds", &RunStats::PlayedSeconds);
}

}  // namespace game
