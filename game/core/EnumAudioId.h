#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// Every sound and music track, requested from the audio manager by this id.
enum class EnumAudioId : std::int32_t {
    None = 0,
    MainMenuMusic = 1,
    GameMusic = 2,
    RifleSingleShot = 3,
    MissileHit = 4,
    PlaneDestroy = 5,
    MenuClick = 6,
    suomikp_singleshot = 7,
    PickupHealth1 = 8,
    PickupHealth2 = 9,
    Maxim = 10,
    GunFire = 11,
    BonusBeep = 12,
    molotov_braking = 13,
    tank_driving = 14,
    tank_explosion = 15,
    tank_fire = 16,
    tank_smg = 17,
    blast_grenade = 18,
    EmptyShot = 19,
    SwitchClick = 20,
    GunReload = 21,
    BulletHitStone = 22,
    BulletHitPlayer = 23,
    BulletHitMetal = 24,
    Assault_Rifle = 25,
    Maxim_accelerator_sustained_variable = 26,
    Maxim_accelerator_sustained_nearby = 27,
    Maxim_accelerator_sustained = 28,
    Maxim_accelerator_sustained_single = 29,
    Fireburning = 30,
    CannonShotScary = 31,
    CannonShot = 32,
    EnemyDying = 33,
    FriendDying = 34,
};

const engine::EnumTable& describeEnum(EnumAudioId);
