/*
 * Translates keys to names and back through one table indexed by the enum's value. The lookups and
 * the EnumTable all read it, so their spellings agree.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

#include "engine/core/EnumTable.h"

namespace engine {
namespace {

// The order must follow Key. A missing entry still compiles, shifts the names after it and leaves
// the last one empty.
constexpr std::array<std::string_view, keyCount> names = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",     "K",      "L",       "M",         "N",         "O",          "P",     "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Space", "Escape", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Pause",
};

}  // namespace

std::string_view keyName(Key key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= keyCount) return "";
    return names[static_cast<std::size_t>(i)];
}

std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < keyCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

const EnumTable& describeEnum(Key) {
    // Built on the first call and shared afterwards; the Key parameter only selects the overload.
    static const EnumTable table = [] {
        EnumTable t{"Key", {}};
        for (int i = 0; i < keyCount; ++i) t.values.emplace_back(std::string(names[static_cast<std::size_t>(i)]), i);
        return t;
    }();
    return table;
}

}  // namespace engine
