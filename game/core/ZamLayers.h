#pragma once

namespace game {

// The physics layers the game looks up by name. Scenes put the player, the
// friendly soldiers and the enemy soldiers on them; line-of-sight rays mask by them.
class ZamLayers {
public:
    static constexpr const char* Player = "Player";
    static constexpr const char* Friend = "Friend";
    static constexpr const char* Enemy = "Enemy";
};

}  // namespace game
