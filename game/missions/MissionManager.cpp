/*
 * Sets up a mission and watches for its end. awake resets the player record, finds the HUD and
 * player objects and applies the map's settings; start shows the first objective count; update
 * then checks every second or two to give awards, refresh the counter and test the goal. Progress
 * is read from tagged scene objects and from flags in the shared game state. Once the goal is met,
 * the completed panel goes up, the scene is recorded as completed and update does nothing more.
 */
#include "game/missions/MissionManager.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/services/GameError.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BaseManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/Utils.h"
#include "game/core/ZamTags.h"
#include "game/hud/HUDManager.h"
#include "game/hud/ObjectivesHUDManager.h"
#include "game/missions/MissionMap.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

namespace {

// The singleton must exist by now: the pointer is not checked.
ZamPlayer& record() { return MySingleton::Instance()->zamPlayer; }

// How long a reward notice stays up.
constexpr double noticeSeconds = 5;

}  // namespace

void MissionManager::describe(engine::Fields<MissionManager>& f) { f("CurrentScene", &MissionManager::CurrentScene); }

void MissionManager::awake() {
    MySingleton& state = *MySingleton::Instance();
    ZamPlayer& p = state.zamPlayer;
    p.Health = Constants::MAX_HEALTH_PLAYER;
    p.CurrentWeapon = state.GetPlayerHasSubmachineGun() ? ZamPlayer::Weapon::SuomiKP : ZamPlayer::Weapon::Rifle;
    p.BulletCount = Utils::getMagazineBulletCount(p.CurrentWeapon);
    p.CurrentScene = CurrentScene;
    p.SceneWeather = EnumSceneWeather::Normal;
    p.CurrentScore = 0;
    state.runStats = RunStats{};
    // Game time, the same clock that viewMissionCompletedDialog subtracts this from.
    state.runStats.StartedAt = static_cast<float>(engine().time().time());
    // A floor, not a reset: 1 magazine becomes 3, while 7 stay 7. A map with a magazine count of
    // its own overrides this in applyMap.
    if (p.MagazineCount <= 3) p.MagazineCount = 3;
    if (p.GrenadeCount <= 3) p.GrenadeCount = 3;

    // The submachine gun notice, the player, the HUD and the map's entry are required and throw
    // when absent. The other handles may stay empty and are tested where they are used.
    MissionCompletedText = engine().find("HUD/MissionCompleted/MissionCompletedText");
    CanvasContinue = engine().find("HUD/MissionCompleted/Canvas Continue");
    GotASubmachineGun = engine().find("HUD/InfoCanvas/GotASubmachineGun");
    GotAnExtendedMagazineForSubmachineGun = engine().find("HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun");
    if (!GotASubmachineGun) throw engine::GameError("Cannot find GotASubmachineGun SceneObject");
    Player = engine().find("Player");
    if (!Player) throw engine::GameError("Cannot find Player SceneObject");
    HUD = engine().find("HUD");
    if (!HUD) throw engine::GameError("Cannot find HUD SceneObject");
    hudManager = HUD->getComponent<HUDManager>();
    if (engine::GameObject* counter = engine().find("HUD/Objectives")) objectivesCounter = counter->getComponent<ObjectivesHUDManager>();

    const MissionMap* map = MissionMap::of(CurrentScene);
    if (!map) throw engine::GameError("Unknown scene " + engine::enumName(CurrentScene));
    // Comes last because it overwrites the weather and magazine defaults set above and needs
    // hudManager already found.
    applyMap(*map);
}

void MissionManager::applyMap(const MissionMap& map) {
    if (map.stopFireSound) AudioManager::StopMusic(EnumAudioId::Fireburning);
    ZamPlayer& p = record();
    p.SceneDayMode = map.dayMode;
    p.SceneWeather = map.weather;
    // A HUD without its controller is a scene fault; the map still plays, with every control shown.
    if (hudManager) {
        hudManager->MolotowCocktailButtonActive = map.molotovButton;
        if (map.molotovCounter) hudManager->MolotowCocktailCounterActive = *map.molotovCounter;
    }
    if (map.magazineCount) p.MagazineCount = *map.magazineCount;
    if (map.clearCommanderCollided) MySingleton::Instance()->CommanderCollided = false;
    if (map.clearPlaneCollided) MySingleton::Instance()->PlaneCollided = false;
}

void MissionManager::start() {
    if (const MissionMap* map = MissionMap::of(CurrentScene)) showObjectives(*map);
}

// The training camp has nothing to count, so no counter.
void MissionManager::showObjectives(const MissionMap& map) {
    if (!objectivesCounter) return;
    if (map.goal == MissionMap::Goal::Never) {
        objectivesCounter->gameObject().setActive(false);
        return;
    }
    tally.count(engine(), map);
    objectivesCounter->show(tally.word(), tally.done(), tally.total());
}

void MissionManager::update() {
    if (missionCompleted) return;
    const double now = engine().time().time();
    if (now < nextUpdate) return;
    // The next check falls on a whole second: at 7.3 it is set to 9, so checks come one to two
    // seconds apart, give or take a frame.
    nextUpdate = static_cast<int>(std::floor(now)) + 2;

    ZamPlayer& p = record();
    // At most one award a check: the gun changes the weapon, so the magazine can follow at the
    // next check at the earliest.
    if (p.CurrentWeapon == ZamPlayer::Weapon::Rifle) {
        checkSubMachineGun();
    } else if (p.CurrentWeapon == ZamPlayer::Weapon::SuomiKP) {
        checkExtendedMagazineForSubmachineGun();
    }
    const MissionMap* map = MissionMap::of(p.CurrentScene);
    if (map) showObjectives(*map);
    if (map && objectiveMet(*map)) {
        viewMissionCompletedDialog();
        MySingleton::Instance()->setMissionCompleted(p.CurrentScene);
    }
}

bool MissionManager::objectiveMet(const MissionMap& map) {
    switch (map.goal) {
        case MissionMap::Goal::Never: return false;
        case MissionMap::Goal::Cleared: return allCleared(map);
        // If the commander was touched, the short circuit skips the generals test, which would
        // itself show the completed panel on success.
        case MissionMap::Goal::CommanderTouchedOrNoLivingGeneral: return MySingleton::Instance()->CommanderCollided || checkEnemyGenerals();
        case MissionMap::Goal::NoLivingSpy: return checkEnemySpies();
        case MissionMap::Goal::NoLivingSoldier: return checkEnemySoldiers();
        case MissionMap::Goal::PlaneTouchedAndCleared: return MySingleton::Instance()->PlaneCollided && allCleared(map);
    }
    return false;
}

// Stops at the first tag with something standing; a map that lists no tags counts as cleared at
// once.
bool MissionManager::allCleared(const MissionMap& map) {
    for (std::string_view tag : map.cleared) {
        if (!checkObjectives(std::string(tag))) return false;
    }
    return true;
}

// An object of the tag without an objective can never be destroyed; it must not hold the mission forever.
bool MissionManager::objectiveStanding(const engine::GameObject& object) {
    const auto* objective = object.getComponent<BaseManager>();
    return objective && !objective->ObjectiveDestroyed && object.activeSelf();
}

// An object without a SoldierBase does not count as living, so it cannot hold the mission up.
bool MissionManager::soldierLiving(const engine::GameObject& object) {
    const auto* soldier = object.getComponent<SoldierBase>();
    return soldier && !soldier->IsDead && object.activeSelf();
}

// True when nothing with the tag stands, which includes a scene with no such object at all.
bool MissionManager::checkObjectives(const std::string& tag) {
    int standing = 0;
    for (engine::GameObject* object : engine().findAllWithTag(tag)) standing += objectiveStanding(*object) ? 1 : 0;
    return standing == 0;
}

// More than a test: on success it also shows the completed panel, before update does so again. A
// tag that no object carries gives zero living and so succeeds.
bool MissionManager::noLivingSoldier(const char* tag) {
    int living = 0;
    for (engine::GameObject* object : engine().findAllWithTag(tag)) living += soldierLiving(*object) ? 1 : 0;
    if (living != 0) return false;
    viewMissionCompletedDialog();
    return true;
}

bool MissionManager::checkEnemyGenerals() { return noLivingSoldier(ZamTags::General); }
bool MissionManager::checkEnemySpies() { return noLivingSoldier(ZamTags::EnemySpy); }
bool MissionManager::checkEnemySoldiers() { return noLivingSoldier(ZamTags::EnemySoldier); }

void MissionManager::viewMissionCompletedDialog() {
    if (engine::GameObject* padRig = engine().find("HUD/Pad-Rig")) padRig->setActive(false);
    if (Player) Player->setActive(false);
    // The notices of play (reload, overheat, an award) go with the player; the panel takes their place.
    if (engine::GameObject* notices = engine().find("HUD/InfoCanvas")) notices->setActive(false);
    // The summary's clock stops at the first showing (a soldier test shows the panel twice in its tick).
    RunStats& stats = MySingleton::Instance()->runStats;
    if (!missionCompleted) stats.PlayedSeconds = static_cast<float>(engine().time().time()) - stats.StartedAt;
    // Makes update return at once from the next frame on. It must follow the time calculation,
    // which relies on the flag still being false at the first showing.
    missionCompleted = true;
    if (MissionCompletedText) MissionCompletedText->setActive(true);
    if (CanvasContinue) CanvasContinue->setActive(true);
}

void MissionManager::checkSubMachineGun() {
    ZamPlayer& p = record();
    if (p.CurrentScore <= Constants::MIN_SCORE_TO_GET_SUOMI_KP) return;
    p.CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    // awake reads this back, so a later mission starts with the submachine gun.
    MySingleton::Instance()->SetPlayerHasSubmachineGun(true);
    award(GotASubmachineGun);
}

// Uses the same score limit as the gun, so a player who lacks both gets the gun at one check and
// the magazine at the next, if the score holds.
void MissionManager::checkExtendedMagazineForSubmachineGun() {
    MySingleton& state = *MySingleton::Instance();
    if (state.zamPlayer.CurrentScore <= Constants::MIN_SCORE_TO_GET_SUOMI_KP) return;
    // The weapon does not change with this award, so without the flag the notice and sound would
    // come back at every check.
    if (state.GetPlayerHasExtendedMagazineForSubmachineGun()) return;
    state.SetPlayerHasExtendedMagazineForSubmachineGun(true);
    award(GotAnExtendedMagazineForSubmachineGun);
}

void MissionManager::award(const engine::Handle<engine::GameObject>& notice) {
    if (notice) notice->setActive(true);
    AudioManager::PlayMusic(EnumAudioId::PickupHealth2);
    // The notice is destroyed after its time, not hidden, so it can serve only once in a loaded
    // scene.
    if (notice) engine().destroy(notice.get(), noticeSeconds);
}

}  // namespace game
