#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The value names of an enumeration, for scene files, dumps and logs. A game
// enumeration makes itself known with a free function found by argument-
// dependent lookup next to it:
//
//     const engine::EnumTable& describeEnum(EnumDeathReason);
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
