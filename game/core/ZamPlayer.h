#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/core/EnumDeathReason.h"
#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/core/Enums.h"

namespace game {

// clang-format off
#define ZAM_PLAYER_WEAPON_VALUES(value) \
    value(Rifle, 0)                     \
    value(SuomiKP, 1)
// clang-format on

// The player record: weapon, ammunition, health, score, current map and the
// briefing flags of one run. Plain values that any component reads and
// writes directly; it lives in memory only.
class ZamPlayer {
public:
    ENGINE_MEMBER_ENUM(Weapon, std::int32_t, ZAM_PLAYER_WEAPON_VALUES)

    bool TrainingCampInfoDialogShown = false;
    bool Scene1InfoDialogShown = false;
    bool Scene2InfoDialogShown = false;
    bool Scene3InfoDialogShown = false;
    bool BonusScene1InfoDialogShown = false;
    bool BonusScene2InfoDialogShown = false;
    bool BonusScene3InfoDialogShown = false;
    bool BonusScene4InfoDialogShown = false;
    bool BonusScene5InfoDialogShown = false;
    bool BonusScene6InfoDialogShown = false;
    bool BonusScene7InfoDialogShown = false;
    bool BonusScene8InfoDialogShown = false;
    bool JuntusrantaScene1InfoDialogShown = false;
    bool JuntusrantaScene2InfoDialogShown = false;
    bool JuntusrantaScene3InfoDialogShown = false;
    bool JuntusrantaScene4InfoDialogShown = false;
    bool JuntusrantaScene5InfoDialogShown = false;
    bool JuntusrantaScene6InfoDialogShown = false;
    bool JuntusrantaScene7InfoDialogShown = false;
    bool JuntusrantaScene8InfoDialogShown = false;
    Weapon CurrentWeapon = Weapon::Rifle;
    int WeaponTemperature = 0;
    int GrenadeCount = 3;
    int MagazineCount = 3;
    int BulletCount = 5;
    int Health = 100;
    int CurrentScore = 0;
    EnumZamScene CurrentScene = EnumZamScene::TrainingCamp;
    EnumDeathReason DeathReason = EnumDeathReason::NotSet;
    EnumSceneDayMode SceneDayMode = EnumSceneDayMode::Day;
    EnumSceneWeather SceneWeather = EnumSceneWeather::Normal;

    // For dumps: every property, enumerations by value name.
    static void describe(engine::Fields<ZamPlayer>& f);
};

}  // namespace game
