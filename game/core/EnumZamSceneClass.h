#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// Holder of the map enumeration. A value's name is also the store key of
// that map's completed flag, so the names stay exactly as they are.
class EnumZamSceneClass {
public:
    enum class EnumZamScene : std::int32_t {
        TrainingCamp = 0,
        Scene1Haukila = 1,
        Scene2Likoharju = 2,
        Scene3Parvavaara = 3,
        Bonus1 = 4,
        Bonus2 = 5,
        Bonus3 = 6,
        Bonus4 = 7,
        Bonus5 = 8,
        Bonus6 = 9,
        Bonus7 = 10,
        Bonus8 = 11,
        Juntusranta1 = 12,
        Juntusranta2 = 13,
        Juntusranta3 = 14,
        Juntusranta4 = 15,
        Juntusranta5 = 16,
        Juntusranta6 = 17,
        Juntusranta7 = 18,
        Juntusranta8 = 19,
    };
    friend const engine::EnumTable& describeEnum(EnumZamScene);
};

using EnumZamScene = EnumZamSceneClass::EnumZamScene;
