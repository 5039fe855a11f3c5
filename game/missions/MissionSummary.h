#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// On the mission-completed panel: what the player did on the map, from the
// player record and the map's statistics, written as the panel shows (the
// mission manager has stopped the statistics' clock by then).
class MissionSummary : public engine::Component {
public:
    engine::Handle<engine::Text> ScoreText;
    engine::Handle<engine::Text> KillsText;
    engine::Handle<engine::Text> TimeText;
    engine::Handle<engine::Text> ShotsText;
    engine::Handle<engine::Text> HitsText;

    static void describe(engine::Fields<MissionSummary>& f);

    void onEnable() override;

    // Whole seconds as "M:SS" ("0:07", "3:25", "75:00"), rounded down.
    static std::string clockText(double seconds);
};

}  // namespace game
