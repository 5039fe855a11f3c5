/*
 * Keeps game settings and progress in the persistent store, and fills the player's magazine for a
 * new run. Yes-or-no values pass through getFlag() and setFlag(), which store them as 1 or 0, and
 * volumes through getPercent() and setPercent(). Nothing is cached here, so each getter asks the
 * store again. The key strings tie saved data to the code: changing one makes the old value
 * unreachable.
 */
#include "game/core/MySingleton.h"

#include <algorithm>

#include "engine/services/Store.h"
#include "game/core/Constants.h"
#include "game/core/Utils.h"

namespace game {

// Only the two flags are listed; zamPlayer and runStats have describe functions of their own.
void MySingleton::describe(engine::Fields<MySingleton>& f) {
    f("CommanderCollided", &MySingleton::CommanderCollided);
    f("PlaneCollided", &MySingleton::PlaneCollided);
}

// CurrentWeapon must be set before this call, since it decides the count: 5 for the Rifle, 31 or
// 72 for the SuomiKP.
void MySingleton::StartUp() { zamPlayer.BulletCount = Utils::getMagazineBulletCount(zamPlayer.CurrentWeapon); }

// The default is given as a number, so 1 means on until set; a stored 2 reads as false.
bool MySingleton::getFlag(const std::string& key, int defaultValue) { return engine().store().getInt(key, defaultValue) == 1; }

void MySingleton::setFlag(const std::string& key, bool on) { engine().store().setInt(key, on ? 1 : 0); }

bool MySingleton::GetMusic() { return getFlag(prefMusic, 1); }
void MySingleton::SetMusic(bool on) { setFlag(prefMusic, on); }
bool MySingleton::GetSoundEffects() { return getFlag(prefSoundEffects, 1); }
void MySingleton::SetSoundEffects(bool on) { setFlag(prefSoundEffects, on); }

// A hand-edited store may hold anything: a volume is read back within range.
int MySingleton::getPercent(const char* key) { return std::clamp(engine().store().getInt(key, 100), 0, 100); }
// Clamped before writing as well, so 130 is stored as 100 and -5 as 0.
void MySingleton::setPercent(const char* key, int percent) { engine().store().setInt(key, std::clamp(percent, 0, 100)); }
int MySingleton::GetMusicVolume() { return getPercent(prefMusicVolume); }
void MySingleton::SetMusicVolume(int percent) { setPercent(prefMusicVolume, percent); }
int MySingleton::GetSoundEffectsVolume() { return getPercent(prefSoundEffectsVolume); }
void MySingleton::SetSoundEffectsVolume(int percent) { setPercent(prefSoundEffectsVolume, percent); }
bool MySingleton::GetShowFps() { return getFlag(prefShowFps, 0); }
void MySingleton::SetShowFps(bool on) { setFlag(prefShowFps, on); }
bool MySingleton::GetPlayerHasSubmachineGun() { return getFlag(prefPlayerHasSubmachineGun, 0); }
void MySingleton::SetPlayerHasSubmachineGun(bool has) { setFlag(prefPlayerHasSubmachineGun, has); }
bool MySingleton::GetPlayerHasExtendedMagazineForSubmachineGun() { return getFlag(prefPlayerHasExtendedMagazineForSubmachineGun, 0); }
void MySingleton::SetPlayerHasExtendedMagazineForSubmachineGun(bool has) { setFlag(prefPlayerHasExtendedMagazineForSubmachineGun, has); }

bool MySingleton::getMissionCompleted(EnumZamScene scene) { return getFlag(engine::enumName(scene), 0); }
// Completion is only ever set here, never cleared; Bonus1 is stored under the key "Bonus1".
void MySingleton::setMissionCompleted(EnumZamScene scene) { setFlag(engine::enumName(scene), true); }

// The prefix keeps an objective's key apart from a map's, which is the bare value name.
std::string MySingleton::objectiveKey(EnumObjective objective) { return "objective_" + engine::enumName(objective); }
bool MySingleton::getObjectiveCompleted(EnumObjective objective) { return getFlag(objectiveKey(objective), 0); }
void MySingleton::setObjectiveCompleted(EnumObjective objective) { setFlag(objectiveKey(objective), true); }

bool MySingleton::isCheatModeOn() { return Constants::CHEAT_MODE_ON(); }

}  // namespace game
