/*
 * Loads a menu button's scene if the lock table allows it. LoadScene asks isUnlocked, which looks
 * for the scene's row and checks the mission it needs in the shared game state; a refusal goes to
 * the LockHint below the button instead of the loader.
 */
#include "game/flow/LoadSceneHelper.h"

#include <array>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "game/missions/LockHint.h"

namespace game {

namespace {

// One row: the scene that is locked, the mission that must be completed to open it, and whether
// cheat mode opens it regardless.
struct Lock {
    const char* scene;
    EnumZamScene needs;
    bool liftedByCheatMode;
};

// Keep the size equal to the number of rows: a larger one would add rows with a null scene name,
// which the string comparison in isUnlocked must not meet.
constexpr std::array<Lock, 11> locks{{
    {"Likoharju", EnumZamScene::Scene1Haukila, true},
    {"Parvavaara", EnumZamScene::Scene2Likoharju, true},
    {"BonusMissions", EnumZamScene::Scene3Parvavaara, true},
    {"Juntusranta1", EnumZamScene::Scene1Haukila, false},
    {"Juntusranta2", EnumZamScene::Juntusranta1, false},
    {"Juntusranta3", EnumZamScene::Juntusranta2, false},
    {"Juntusranta4", EnumZamScene::Juntusranta3, false},
    {"Juntusranta5", EnumZamScene::Juntusranta4, false},
    {"Juntusranta6", EnumZamScene::Juntusranta5, false},
    {"Juntusranta7", EnumZamScene::Juntusranta6, false},
    {"Juntusranta8", EnumZamScene::Juntusranta7, false},
}};

}  // namespace

void LoadSceneHelper::describe(engine::Fields<LoadSceneHelper>& f) {
    f("LoadingCanvas", &LoadSceneHelper::LoadingCanvas);
    f("SceneToLoad", &LoadSceneHelper::SceneToLoad);
    f.method("LoadScene", &LoadSceneHelper::LoadScene);
}

bool LoadSceneHelper::isUnlocked(const std::string& scene) {
    MySingleton* state = MySingleton::Instance();
    // Without the game state nothing opens, not even a scene that has no lock.
    if (!state) return false;
    for (const Lock& lock : locks) {
        if (scene != lock.scene) continue;
        // With cheat mode on, Likoharju opens at once, but Juntusranta1 still needs Scene1Haukila
        // completed.
        if (lock.liftedByCheatMode && state->isCheatModeOn()) return true;
        return state->getMissionCompleted(lock.needs);
    }
    // A scene without a row is open, so a misspelt name in the table leaves its scene unlocked.
    return true;
}

void LoadSceneHelper::LoadScene() {
    engine::Log::info("LoadScene called " + SceneToLoad.name);
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    if (!isUnlocked(SceneToLoad.name)) {
        // A locked card answers the tap: its note says what opens it.
        if (auto* hint = gameObject().getComponentInChildren<LockHint>()) hint->tell();
        return;
    }
    if (LoadingCanvas) LoadingCanvas->setActive(true);
    engine().loadScene(SceneToLoad.name);
}

}  // namespace game
