// The value names of the game's enumerations: scene files, dumps, log texts
// and store keys all spell them exactly like this.
#include "game/core/EnumAudioId.h"
#include "game/core/EnumDeathReason.h"
#include "game/core/EnumEnemySoldierRole.h"
#include "game/core/EnumObjective.h"
#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/EnumSwitchedSetting.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/core/Enums.h"
#include "game/core/ZamPlayer.h"

using engine::EnumTable;

// The unnamed parameter only picks the overload by its type: None and GunFire return the same
// table. The entries repeat ENUM_AUDIO_ID_VALUES by hand, so a sound added or renumbered there
// must be changed here too.
const EnumTable& describeEnum(EnumAudioId) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. The other tables in this group work the same way.
    static const EnumTable table{"EnumAudioId",
                                 {{"None", 0},
                                  {"MainMenuMusic", 1},
                                  {"GameMusic", 2},
                                  {"RifleSingleShot", 3},
                                  {"MissileHit", 4},
                                  {"PlaneDestroy", 5},
                                  {"MenuClick", 6},
                                  {"suomikp_singleshot", 7},
                                  {"PickupHealth1", 8},
                                  {"PickupHealth2", 9},
                                  {"Maxim", 10},
                                  {"GunFire", 11},
                                  {"BonusBeep", 12},
                                  {"molotov_braking", 13},
                                  {"tank_driving", 14},
                                  {"tank_explosion", 15},
                                  {"tank_fire", 16},
                                  {"tank_smg", 17},
                                  {"blast_grenade", 18},
                                  {"EmptyShot", 19},
                                  {"SwitchClick", 20},
                                  {"GunReload", 21},
                                  {"BulletHitStone", 22},
                                  {"BulletHitPlayer", 23},
                                  {"BulletHitMetal", 24},
                                  {"Assault_Rifle", 25},
                                  {"Maxim_accelerator_sustained_variable", 26},
                                  {"Maxim_accelerator_sustained_nearby", 27},
                                  {"Maxim_accelerator_sustained", 28},
                                  {"Maxim_accelerator_sustained_single", 29},
                                  {"Fireburning", 30},
                                  {"CannonShotScary", 31},
                                  {"CannonShot", 32},
                                  {"EnemyDying", 33},
                                  {"FriendDying", 34}}};
    return table;
}

// NotSet and Unknown are separate entries, 0 and 1. TankSMG is 6 here but 4 in Bullet's
// EnumBulletSourceTag, so a number from one enumeration must not be read as the other.
const EnumTable& describeEnum(EnumDeathReason) {
    static const EnumTable table{"EnumDeathReason",
                                 {{"NotSet", 0},
                                  {"Unknown", 1},
                                  {"EnemyBullet", 2},
                                  {"FriendlyFire", 3},
                                  {"OwnBullet", 4},
                                  {"TankFire", 5},
                                  {"TankSMG", 6},
                                  {"Artillery", 7}}};
    return table;
}

// Mirrors ENUM_ENEMY_SOLDIER_ROLE_VALUES. The two Maxim crew roles, shooter 4 and loader 5, are
// entries of their own.
const EnumTable& describeEnum(EnumEnemySoldierRole) {
    static const EnumTable table{
        "EnumEnemySoldierRole",
        {{"Private", 0}, {"CannonShooter", 1}, {"General", 2}, {"Spy", 3}, {"MachineGunMaximShooter", 4}, {"MachineGunMaximLoader", 5}}};
    return table;
}

// Completed objectives are stored for good and store keys use these spellings, so a renamed entry
// would no longer match a key written earlier.
const EnumTable& describeEnum(EnumObjective) {
    static const EnumTable table{"EnumObjective",
                                 {{"FirstEnemySoldierKill", 0}, {"FirstEnemyTankDestroyed", 1}, {"FirstEnemyCannonDestroyed", 2}}};
    return table;
}

// The numbers run on across the groups: Bonus n has the value n + 3 and Juntusranta n the value n
// + 11, so Bonus8 is 11 and Juntusranta1 is 12. Inserting a scene in the middle would shift the
// values after it.
const EnumTable& describeEnum(EnumZamScene) {
    static const EnumTable table{
        "EnumZamScene",
        {{"TrainingCamp", 0},  {"Scene1Haukila", 1}, {"Scene2Likoharju", 2}, {"Scene3Parvavaara", 3}, {"Bonus1", 4},
         {"Bonus2", 5},        {"Bonus3", 6},        {"Bonus4", 7},          {"Bonus5", 8},           {"Bonus6", 9},
         {"Bonus7", 10},       {"Bonus8", 11},       {"Juntusranta1", 12},   {"Juntusranta2", 13},    {"Juntusranta3", 14},
         {"Juntusranta4", 15}, {"Juntusranta5", 16}, {"Juntusranta6", 17},   {"Juntusranta7", 18},    {"Juntusranta8", 19}}};
    return table;
}

// Day shares the number 0 with Normal in the weather table; the parameter type keeps the two
// apart.
const EnumTable& describeEnum(EnumSceneDayMode) {
    static const EnumTable table{"EnumSceneDayMode", {{"Day", 0}, {"Night", 1}}};
    return table;
}

// EnumSceneWeather is an alias for the enumeration nested in EnumSceneWeatherClass, and the table
// carries the short name without the class.
const EnumTable& describeEnum(EnumSceneWeather) {
    static const EnumTable table{"EnumSceneWeather", {{"Normal", 0}, {"SnowRandom", 1}, {"SnowAllTheTime", 2}}};
    return table;
}

// Registered as plain "Weapon", without the ZamPlayer qualifier, so another enumeration with that
// table name would be hard to tell from it.
const EnumTable& describeEnum(ZamPlayer::Weapon) {
    static const EnumTable table{"Weapon", {{"Rifle", 0}, {"SuomiKP", 1}}};
    return table;
}

// Follows ENUM_SWITCHED_SETTING_VALUES. A new switch needs an entry in both places, with the same
// spelling and number, or its name and value would not be found in this table.
const EnumTable& describeEnum(EnumSwitchedSetting) {
    static const EnumTable table{"EnumSwitchedSetting", {{"FpsCounter", 0}, {"FullScreen", 1}}};
    return table;
}
