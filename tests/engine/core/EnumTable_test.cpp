#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/EnumTable.h"

namespace {

// Numbers with gaps and a negative one, as stored enumerations may have.
// clang-format off
#define SIGNAL_VALUES(value) \
    value(Off, -1)           \
    value(Green, 0)          \
    value(Red, 7)
// clang-format on
ENGINE_ENUM(Signal, std::int8_t, SIGNAL_VALUES)

struct Holder {
// clang-format off
#define HOLDER_SIDE_VALUES(value) \
    value(Left, 0)                \
    value(Right, 1)
    // clang-format on
    ENGINE_MEMBER_ENUM(Side, int, HOLDER_SIDE_VALUES)
};

}  // namespace

TEST(EnumTable, OneListGivesTheValuesAndTheirNames) {
    static_assert(static_cast<int>(Signal::Off) == -1 && static_cast<int>(Signal::Red) == 7);
    const engine::EnumTable& table = describeEnum(Signal{});
    EXPECT_EQ(table.typeName, "Signal");
    const std::vector<std::pair<std::string, int>> expected{{"Off", -1}, {"Green", 0}, {"Red", 7}};
    EXPECT_EQ(table.values, expected);
    EXPECT_EQ(engine::enumName(Signal::Red), "Red");
    EXPECT_EQ(table.valueOf("Off"), -1);
}

TEST(EnumTable, AMemberEnumerationIsFoundThroughItsClass) {
    EXPECT_EQ(describeEnum(Holder::Side{}).typeName, "Side");
    EXPECT_EQ(engine::enumName(Holder::Side::Right), "Right");
    // Every call hands out the one table.
    EXPECT_EQ(&describeEnum(Holder::Side{}), &describeEnum(Holder::Side::Left));
}

TEST(EnumTable, AValueOutsideTheListIsWrittenAsItsNumber) {
    EXPECT_EQ(engine::enumName(static_cast<Signal>(3)), "3");
    EXPECT_FALSE(describeEnum(Signal{}).has(3));
}
