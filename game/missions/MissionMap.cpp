#include "game/missions/MissionMap.h"

#include <algorithm>

#include "game/core/ZamTags.h"

namespace {

using Goal = MissionMap::Goal;
using Scene = EnumZamScene;
using Weather = EnumSceneWeather;
constexpr EnumSceneDayMode day = EnumSceneDayMode::Day;
constexpr EnumSceneDayMode night = EnumSceneDayMode::Night;

// Juntusranta 4, 5, 7 and 8 share their objective.
const std::vector<std::string_view> everyEmplacement{ZamTags::MachineGun, ZamTags::House, ZamTags::Tank, ZamTags::Cannon};

MissionMap plain(Scene scene, EnumSceneDayMode mode, Weather weather, bool molotov, Goal goal, std::vector<std::string_view> cleared = {}) {
    return {scene, mode, weather, molotov, molotov, false, std::nullopt, false, false, goal, std::move(cleared)};
}

MissionMap juntusranta(Scene scene, EnumSceneDayMode mode, Weather weather, std::vector<std::string_view> cleared) {
    return {scene, mode, weather, true, true, true, std::nullopt, false, false, Goal::Cleared, std::move(cleared)};
}

std::vector<MissionMap> buildTable() {
    return {
        {Scene::TrainingCamp, day, Weather::Normal, true, std::nullopt, false, 99, false, false, Goal::Never, {}},
        plain(Scene::Scene1Haukila, day, Weather::Normal, true, Goal::Cleared, {ZamTags::Tank}),
        plain(Scene::Scene2Likoharju, day, Weather::Normal, false, Goal::Cleared, {ZamTags::Cannon}),
        {Scene::Scene3Parvavaara, night, Weather::Normal, false, false, false, std::nullopt, true, false,
         Goal::CommanderTouchedOrNoLivingGeneral, {}},
        plain(Scene::Bonus1, day, Weather::Normal, true, Goal::Cleared, {ZamTags::Tank}),
        plain(Scene::Bonus2, day, Weather::Normal, false, Goal::Cleared, {ZamTags::Cannon}),
        plain(Scene::Bonus3, night, Weather::Normal, true, Goal::Cleared, {ZamTags::Tank}),
        plain(Scene::Bonus4, day, Weather::SnowRandom, true, Goal::Cleared, {ZamTags::Tank}),
        plain(Scene::Bonus5, day, Weather::Normal, true, Goal::Cleared, {ZamTags::Tank}),
        plain(Scene::Bonus6, day, Weather::SnowRandom, false, Goal::Cleared, {ZamTags::Cannon}),
        plain(Scene::Bonus7, day, Weather::Normal, true, Goal::NoLivingSpy),
        plain(Scene::Bonus8, day, Weather::Normal, false, Goal::NoLivingSoldier),
        juntusranta(Scene::Juntusranta1, day, Weather::SnowRandom, {ZamTags::House}),
        juntusranta(Scene::Juntusranta2, day, Weather::Normal, {ZamTags::House, ZamTags::MachineGun}),
        juntusranta(Scene::Juntusranta3, day, Weather::SnowAllTheTime, {ZamTags::MachineGun, ZamTags::House, ZamTags::Tank}),
        juntusranta(Scene::Juntusranta4, day, Weather::Normal, everyEmplacement),
        juntusranta(Scene::Juntusranta5, day, Weather::Normal, everyEmplacement),
        {Scene::Juntusranta6, day, Weather::SnowRandom, true, true, true, std::nullopt, false, true, Goal::PlaneTouchedAndCleared,
         {ZamTags::MachineGun, ZamTags::House, ZamTags::Tank, ZamTags::Cannon, ZamTags::Plane}},
        juntusranta(Scene::Juntusranta7, night, Weather::Normal, everyEmplacement),
        juntusranta(Scene::Juntusranta8, day, Weather::Normal, everyEmplacement),
    };
}

}  // namespace

const MissionMap* MissionMap::of(EnumZamScene scene) {
    static const std::vector<MissionMap> table = buildTable();
    auto row = std::find_if(table.begin(), table.end(), [scene](const MissionMap& m) { return m.scene == scene; });
    return row == table.end() ? nullptr : &*row;
}
