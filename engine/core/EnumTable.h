#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The value names of an enumeration, for scene files, dumps and logs. An
// enumeration makes itself known with a function found by argument-dependent
// lookup next to it, `const engine::EnumTable& describeEnum(E)`, which
// ENGINE_ENUM below writes from the same list as the values.
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;

    std::optional<int> valueOf(std::string_view name) const {
        for (const auto& [n, v] : values) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    // The value's name, or its number as text when it has none.
    std::string nameOf(int value) const {
        for (const auto& [n, v] : values) {
            if (v == value) return n;
        }
        return std::to_string(value);
    }
    bool has(int value) const {
        for (const auto& [n, v] : values) {
            if (v == value) return true;
        }
        return false;
    }
};

template <class E>
std::string enumName(E value) {
    return describeEnum(E{}).nameOf(static_cast<int>(value));
}

}  // namespace engine

// One list gives an enumeration both its values and their names, so that no
// value can lack one (a missing name would turn a scene value or a store key
// into a number):
//
//     #define ENUM_DEATH_REASON_VALUES(value) value(NotSet, 0) value(Unknown, 1)
//     ENGINE_ENUM(EnumDeathReason, std::int32_t, ENUM_DEATH_REASON_VALUES)
//
// ENGINE_MEMBER_ENUM does the same inside a class, its names function a friend.
#define ENGINE_ENUM_VALUE(name, number) name = number,
#define ENGINE_ENUM_NAME(name, number) {#name, number},
#define ENGINE_ENUM_TABLE(Type, VALUES)                                            \
    {                                                                              \
        static const ::engine::EnumTable table{#Type, {VALUES(ENGINE_ENUM_NAME)}}; \
        return table;                                                              \
    }
#define ENGINE_ENUM(Type, Base, VALUES)                   \
    enum class Type : Base { VALUES(ENGINE_ENUM_VALUE) }; \
    inline const ::engine::EnumTable& describeEnum(Type) ENGINE_ENUM_TABLE(Type, VALUES)
#define ENGINE_MEMBER_ENUM(Type, Base, VALUES)            \
    enum class Type : Base { VALUES(ENGINE_ENUM_VALUE) }; \
    friend const ::engine::EnumTable& describeEnum(Type) ENGINE_ENUM_TABLE(Type, VALUES)
