#pragma once
#include "game/core/ZamPlayer.h"

namespace game {

class Utils {
public:
    // Bullets in a full magazine of the weapon; -1 (and an error in the log) for no known weapon.
    static int getMagazineBulletCount(ZamPlayer::Weapon weapon);
};

}  // namespace game
