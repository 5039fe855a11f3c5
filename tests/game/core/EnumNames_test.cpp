/*
 * Checks the name tables of the enumerations that are saved or loaded by name. One list gathers
 * the tables, and a single test walks it to prove that names and values pair up one to one and
 * that both lookups agree. An enumeration is covered only once it is added to that list.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/audio/MixGroup.h"
#include "engine/input/Key.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/combat/Bullet.h"
#include "game/core/EnumAudioId.h"
#include "game/core/EnumDeathReason.h"
#include "game/core/EnumEnemySoldierRole.h"
#include "game/core/EnumObjective.h"
#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/EnumSwitchedSetting.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/core/Enums.h"
#include "game/core/ZamPlayer.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

namespace {

// Every enumeration a scene file, a dump or the store spells by name.
const std::vector<const engine::EnumTable*>& everyTable() {
    // The empty value passed to describeEnum only selects the overload for its type. Since
    // addresses are kept here for the whole run, each overload has to return a reference to a
    // table that outlives the call.
    static const std::vector<const engine::EnumTable*> tables{
        &describeEnum(EnumAudioId{}),
        &describeEnum(EnumDeathReason{}),
        &describeEnum(EnumEnemySoldierRole{}),
        &describeEnum(EnumObjective{}),
        &describeEnum(EnumSceneWeather{}),
        &describeEnum(EnumSwitchedSetting{}),
        &describeEnum(EnumZamScene{}),
        &describeEnum(EnumSceneDayMode{}),
        &describeEnum(ZamPlayer::Weapon{}),
        &describeEnum(Bullet::EnumBulletSourceTag{}),
        &describeEnum(SoldierBase::NPC_SoldierState{}),
        &describeEnum(engine::MixGroup{}),
        &describeEnum(engine::Key{}),
        &describeEnum(engine::BodyType{}),
        &describeEnum(engine::BarDirection{}),
        &describeEnum(engine::ScreenMatchMode{}),
        &describeEnum(engine::TextAlign{}),
    };
    return tables;
}

}  // namespace

// Two values of one name, or one value of two names, would make a store key or
// a scene value mean something else when read back.
TEST(EnumNames, EveryValueHasOneNameThatReadsBackToIt) {
    // regex_match must cover the whole string, so an empty name, a space or a leading digit fails.
    const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    std::set<std::string> typeNames;
    for (const engine::EnumTable* table : everyTable()) {
        SCOPED_TRACE(table->typeName);
        // insert reports false in second when the entry was there already, which is how duplicates
        // are caught here and in the two sets below.
        EXPECT_TRUE(typeNames.insert(table->typeName).second) << "two enumerations share a name";
        // An empty table ends the whole test, so tables after it in the list are not checked in
        // that run.
        ASSERT_FALSE(table->values.empty());
        std::set<std::string> names;
        std::set<int> values;
        for (const auto& [name, value] : table->values) {
            EXPECT_TRUE(std::regex_match(name, identifier)) << name;
            EXPECT_TRUE(names.insert(name).second) << "the name " << name << " is given twice";
            EXPECT_TRUE(values.insert(value).second) << "the value " << value << " has two names";
            EXPECT_EQ(table->nameOf(value), name);
            EXPECT_EQ(table->valueOf(name), value);
        }
    }
}

}  // namespace game
