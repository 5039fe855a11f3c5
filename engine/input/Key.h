#pragma once
#include <optional>
#include <string_view>

namespace engine {

struct EnumTable;

// The keys the game reads. The touch-controls layer presses the same keys as
// the keyboard, so game code never knows which one the player used.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Pause,  // the keyboard's Pause key and a pad's Start button
    Count
};

constexpr int keyCount = static_cast<int>(Key::Count);

// "Space", "Escape", "UpArrow", ..., "Pause", and the letters "A" to "Z" (upper case).
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
// The same names for settings in scene files (a touch button's key).
const EnumTable& describeEnum(Key);

}  // namespace engine
