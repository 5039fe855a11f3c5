/*
 * Holds one fixed row per mission map and answers two lookups on it. The first call to of() builds
 * the table and later calls search that same table by scene; nextOf() goes through of() for the
 * given map and again for its successor. Rows link to each other only by scene value, so their
 * order in the table does not matter.
 */
#include "game/missions/MissionMap.h"

#include <algorithm>

#include "game/core/ZamTags.h"

namespace game {

namespace {

using Goal = MissionMap::Goal;
using Scene = EnumZamScene;
using Weather = EnumSceneWeather;
constexpr EnumSceneDayMode day = EnumSceneDayMode::Day;
constexpr EnumSceneDayMode night = EnumSceneDayMode::Night;

// Juntusranta 4, 5, 7 and 8 share their objective.
const std::vector<std::string_view> everyEmplacement{ZamTags::MachineGun, ZamTags::House, ZamTags::Tank, ZamTags::Cannon};

// Row with the fire-sound, magazine and collision settings off. The one molotov argument fills
// both molotovButton and molotovCounter, so a map made here sets the counter explicitly, to false
// as well as to true.
MissionMap plain(Scene scene, std::string_view name, EnumSceneDayMode mode, Weather weather, bool molotov, Goal goal,
                 std::vector<std::string_view> cleared, std::optional<Scene> next) {
    return {scene, name, mode, weather, molotov, molotov, false, std::nullopt, false, false, goal, std::move(cleared), next};
}

// Row with the molotov button and counter on, stopFireSound set and the goal fixed to Cleared. A
// map with another goal, such as Juntusranta6, has to be written out in full.
MissionMap juntusranta(Scene scene, std::string_view name, EnumSceneDayMode mode, Weather weather, std::vector<std::string_view> cleared,
                       std::optional<Scene> next) {
    return {scene, name, mode, weather, true, true, true, std::nullopt, false, false, Goal::Cleared, std::move(cleared), next};
}

// The braces fill MissionMap by position, so a field added or moved in the struct must be matched
// in both helpers and in the rows written out here; two neighbouring bools would swap without a
// compile error. Each scene named as a next has its own row.
std::vector<MissionMap> buildTable() {
    const std::vector<std::string_view> tank{ZamTags::Tank};
    const std::vector<std::string_view> cannon{ZamTags::Cannon};
    return {
        {Scene::TrainingCamp,
         "TrainingCamp",
         day,
         Weather::Normal,
         true,
         std::nullopt,
         false,
         99,
         false,
         false,
         Goal::Never,
         {},
         std::nullopt},
        plain(Scene::Scene1Haukila, "Haukila", day, Weather::Normal, true, Goal::Cleared, tank, Scene::Scene2Likoharju),
        plain(Scene::Scene2Likoharju, "Likoharju", day, Weather::Normal, false, Goal::Cleared, cannon, Scene::Scene3Parvavaara),
        {Scene::Scene3Parvavaara,
         "Parvavaara",
         night,
         Weather::Normal,
         false,
         false,
         false,
         std::nullopt,
         true,
         false,
         Goal::CommanderTouchedOrNoLivingGeneral,
         {},
         std::nullopt},
        plain(Scene::Bonus1, "Bonus1", day, Weather::Normal, true, Goal::Cleared, tank, Scene::Bonus2),
        plain(Scene::Bonus2, "Bonus2", day, Weather::Normal, false, Goal::Cleared, cannon, Scene::Bonus3),
        plain(Scene::Bonus3, "Bonus3", night, Weather::Normal, true, Goal::Cleared, tank, Scene::Bonus4),
        plain(Scene::Bonus4, "Bonus4", day, Weather::SnowRandom, true, Goal::Cleared, tank, Scene::Bonus5),
        plain(Scene::Bonus5, "Bonus5", day, Weather::Normal, true, Goal::Cleared, tank, Scene::Bonus6),
        plain(Scene::Bonus6, "Bonus6", day, Weather::SnowRandom, false, Goal::Cleared, cannon, Scene::Bonus7),
        plain(Scene::Bonus7, "Bonus7", day, Weather::Normal, true, Goal::NoLivingSpy, {}, Scene::Bonus8),
        plain(Scene::Bonus8, "Bonus8", day, Weather::Normal, false, Goal::NoLivingSoldier, {}, std::nullopt),
        juntusranta(Scene::Juntusranta1, "Juntusranta1", day, Weather::SnowRandom, {ZamTags::House}, Scene::Juntusranta2),
        juntusranta(Scene::Juntusranta2, "Juntusranta2", day, Weather::Normal, {ZamTags::House, ZamTags::MachineGun}, Scene::Juntusranta3),
        juntusranta(Scene::Juntusranta3, "Juntusranta3", day, Weather::SnowAllTheTime, {ZamTags::MachineGun, ZamTags::House, ZamTags::Tank},
                    Scene::Juntusranta4),
        juntusranta(Scene::Juntusranta4, "Juntusranta4", day, Weather::Normal, everyEmplacement, Scene::Juntusranta5),
        juntusranta(Scene::Juntusranta5, "Juntusranta5", day, Weather::Normal, everyEmplacement, Scene::Juntusranta6),
        {Scene::Juntusranta6,
         "Juntusranta6",
         day,
         Weather::SnowRandom,
         true,
         true,
         true,
         std::nullopt,
         false,
         true,
         Goal::PlaneTouchedAndCleared,
         {ZamTags::MachineGun, ZamTags::House, ZamTags::Tank, ZamTags::Cannon, ZamTags::Plane},
         Scene::Juntusranta7},
        juntusranta(Scene::Juntusranta7, "Juntusranta7", night, Weather::Normal, everyEmplacement, Scene::Juntusranta8),
        juntusranta(Scene::Juntusranta8, "Juntusranta8", day, Weather::Normal, everyEmplacement, std::nullopt),
    };
}

}  // namespace

// The table is a function-local static that does not change once built, so the returned pointer
// can be kept. The search stops at the first match, so a second row for the same scene would be
// ignored.
const MissionMap* MissionMap::of(EnumZamScene scene) {
    static const std::vector<MissionMap> table = buildTable();
    auto row = std::find_if(table.begin(), table.end(), [scene](const MissionMap& m) { return m.scene == scene; });
    return row == table.end() ? nullptr : &*row;
}

// Bonus7 gives the Bonus8 row; Bonus8 has no next and gives null. The map is tested before its
// next is read because of() can return null.
const MissionMap* MissionMap::nextOf(EnumZamScene scene) {
    const MissionMap* map = of(scene);
    return map && map->next ? of(*map->next) : nullptr;
}

}  // namespace game
