#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// Every sound and music track, requested from the audio manager by this id.
// clang-format off
#define ENUM_AUDIO_ID_VALUES(value)                 \
    value(None, 0)                                  \
    value(MainMenuMusic, 1)                         \
    value(GameMusic, 2)                             \
    value(RifleSingleShot, 3)                       \
    value(MissileHit, 4)                            \
    value(PlaneDestroy, 5)                          \
    value(MenuClick, 6)                             \
    value(suomikp_singleshot, 7)                    \
    value(PickupHealth1, 8)                         \
    value(PickupHealth2, 9)                         \
    value(Maxim, 10)                                \
    value(GunFire, 11)                              \
    value(BonusBeep, 12)                            \
    value(molotov_braking, 13)                      \
    value(tank_driving, 14)                         \
    value(tank_explosion, 15)                       \
    value(tank_fire, 16)                            \
    value(tank_smg, 17)                             \
    value(blast_grenade, 18)                        \
    value(EmptyShot, 19)                            \
    value(SwitchClick, 20)                          \
    value(GunReload, 21)                            \
    value(BulletHitStone, 22)                       \
    value(BulletHitPlayer, 23)                      \
    value(BulletHitMetal, 24)                       \
    value(Assault_Rifle, 25)                        \
    value(Maxim_accelerator_sustained_variable, 26) \
    value(Maxim_accelerator_sustained_nearby, 27)   \
    value(Maxim_accelerator_sustained, 28)          \
    value(Maxim_accelerator_sustained_single, 29)   \
    value(Fireburning, 30)                          \
    value(CannonShotScary, 31)                      \
    value(CannonShot, 32)                           \
    value(EnemyDying, 33)                           \
    value(FriendDying, 34)
// clang-format on
ENGINE_ENUM(EnumAudioId, std::int32_t, ENUM_AUDIO_ID_VALUES)

}  // namespace game
