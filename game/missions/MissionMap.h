#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/core/Enums.h"

namespace game {

// What one map sets up at mission start, what completes its mission, and
// where it stands in its chain of missions: the main missions (Haukila,
// Likoharju, Parvavaara), the bonus missions and the Juntusranta missions
// each follow one another in order.
struct MissionMap {
    // How the objective reads; the tags of `cleared` are tested left to right.
    enum class Goal {
        Never,    // the training camp
        Cleared,  // every object of each tag out of action
        CommanderTouchedOrNoLivingGeneral,
        NoLivingSpy,
        NoLivingSoldier,
        PlaneTouchedAndCleared,
    };

    EnumZamScene scene;
    std::string_view sceneName;  // the scene file that holds the map
    EnumSceneDayMode dayMode;
    EnumSceneWeather weather;
    bool molotovButton;
    std::optional<bool> molotovCounter;  // none: left as the HUD has it
    bool stopFireSound;                  // a fire left burning by an earlier map
    std::optional<int> magazineCount;
    bool clearCommanderCollided;
    bool clearPlaneCollided;
    Goal goal;
    std::vector<std::string_view> cleared;
    std::optional<EnumZamScene> next;  // the next mission of the chain; none for the last

    // The mission after `scene` in its chain; null for the last one, the
    // training camp and a value outside the enumeration.
    static const MissionMap* nextOf(EnumZamScene scene);

    // The row of a map; null for a value outside the enumeration.
    static const MissionMap* of(EnumZamScene scene);
};

}  // namespace game
