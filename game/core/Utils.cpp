#include "game/core/Utils.h"

#include "engine/services/Log.h"
#include "game/core/MySingleton.h"

namespace game {

int Utils::getMagazineBulletCount(ZamPlayer::Weapon weapon) {
    switch (weapon) {
        case ZamPlayer::Weapon::Rifle: return 5;
        case ZamPlayer::Weapon::SuomiKP: {
            // After shutdown there is no holder to ask; the plain magazine is the safe answer.
            MySingleton* state = MySingleton::Instance();
            return state && state->GetPlayerHasExtendedMagazineForSubmachineGun() ? 72 : 31;
        }
    }
    engine::Log::error("getMagazineBulletCount error, bad weapon");
    return -1;
}

}  // namespace game
