#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// clang-format off
#define ENUM_ZAM_SCENE_VALUES(value) \
    value(TrainingCamp, 0)           \
    value(Scene1Haukila, 1)          \
    value(Scene2Likoharju, 2)        \
    value(Scene3Parvavaara, 3)       \
    value(Bonus1, 4)                 \
    value(Bonus2, 5)                 \
    value(Bonus3, 6)                 \
    value(Bonus4, 7)                 \
    value(Bonus5, 8)                 \
    value(Bonus6, 9)                 \
    value(Bonus7, 10)                \
    value(Bonus8, 11)                \
    value(Juntusranta1, 12)          \
    value(Juntusranta2, 13)          \
    value(Juntusranta3, 14)          \
    value(Juntusranta4, 15)          \
    value(Juntusranta5, 16)          \
    value(Juntusranta6, 17)          \
    value(Juntusranta7, 18)          \
    value(Juntusranta8, 19)
// clang-format on

// Holder of the map enumeration. A value's name is also the store key of
// that map's completed flag, so the names stay exactly as they are.
class EnumZamSceneClass {
public:
    ENGINE_MEMBER_ENUM(EnumZamScene, std::int32_t, ENUM_ZAM_SCENE_VALUES)
};

using EnumZamScene = EnumZamSceneClass::EnumZamScene;

}  // namespace game
