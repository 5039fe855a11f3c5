/*
 * Fills the panel's labels from the shared game state each time the panel is enabled. The numbers
 * are read once at that moment and do not follow later changes.
 */
#include "game/missions/MissionSummary.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/hud/HudText.h"

namespace game {

namespace {

// A label left unassigned is skipped, so a panel may carry only some of the five.
void write(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void MissionSummary::describe(engine::Fields<MissionSummary>& f) {
    f("ScoreText", &MissionSummary::ScoreText);
    f("KillsText", &MissionSummary::KillsText);
    f("TimeText", &MissionSummary::TimeText);
    f("ShotsText", &MissionSummary::ShotsText);
    f("HitsText", &MissionSummary::HitsText);
}

// Negative time counts as zero. 205.9 seconds becomes 205, then 3 minutes and 25 seconds, "3:25";
// minutes are not wrapped into hours.
std::string MissionSummary::clockText(double seconds) {
    const long long whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    return std::to_string(whole / 60) + ":" + HudText::zeroPadded(static_cast<int>(whole % 60), 2);
}

void MissionSummary::onEnable() {
    const MySingleton& state = *MySingleton::Instance();
    const RunStats& stats = state.runStats;
    write(ScoreText, HudText::zeroPadded(state.zamPlayer.CurrentScore, 5));
    write(KillsText, std::to_string(stats.Kills));
    write(TimeText, clockText(stats.PlayedSeconds));
    write(ShotsText, std::to_string(stats.ShotsFired));
    write(HitsText, std::to_string(stats.ShotsHit) + " (" + std::to_string(stats.accuracyPercent()) + "%)");
}

}  // namespace game
