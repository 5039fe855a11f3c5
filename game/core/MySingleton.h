#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "game/core/EnumObjective.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/core/RunStats.h"
#include "game/core/Singleton.h"
#include "game/core/ZamPlayer.h"

namespace game {

// The game-state holder: the one player record of the run, the statistics of
// the map being played, two flags the mission logic reads, and the only user
// of the persistent store.
class MySingleton : public Singleton<MySingleton> {
public:
    static constexpr const char* prefMusic = "music";
    static constexpr const char* prefSoundEffects = "soundeffects";
    static constexpr const char* prefMusicVolume = "musicvolume";
    static constexpr const char* prefSoundEffectsVolume = "soundeffectsvolume";
    static constexpr const char* prefShowFps = "showfps";
    static constexpr const char* prefPlayerHasSubmachineGun = "playerHasSubmachineGun";
    static constexpr const char* prefPlayerHasExtendedMagazineForSubmachineGun = "playerHasExtendedMagazineForSubmachineGun";

    ZamPlayer zamPlayer;
    RunStats runStats;
    bool CommanderCollided = false;
    bool PlaneCollided = false;

    static void describe(engine::Fields<MySingleton>& f);

    // Fills the loaded magazine for a fresh run.
    void StartUp();

    bool GetMusic();
    void SetMusic(bool on);
    bool GetSoundEffects();
    void SetSoundEffects(bool on);
    // Volumes in whole percent, 0 to 100; 100 until set. The switches above still mute.
    int GetMusicVolume();
    void SetMusicVolume(int percent);
    int GetSoundEffectsVolume();
    void SetSoundEffectsVolume(int percent);
    // The frame-rate counter in the corner of the HUD; off until switched on.
    bool GetShowFps();
    void SetShowFps(bool on);
    bool GetPlayerHasSubmachineGun();
    void SetPlayerHasSubmachineGun(bool has);
    bool GetPlayerHasExtendedMagazineForSubmachineGun();
    void SetPlayerHasExtendedMagazineForSubmachineGun(bool has);
    bool getMissionCompleted(EnumZamScene scene);
    void setMissionCompleted(EnumZamScene scene);
    bool getObjectiveCompleted(EnumObjective objective);
    void setObjectiveCompleted(EnumObjective objective);
    bool isCheatModeOn();

private:
    static std::string objectiveKey(EnumObjective objective);
    // A stored value counts as true only when it is exactly 1.
    bool getFlag(const std::string& key, int defaultValue);
    void setFlag(const std::string& key, bool on);
    int getPercent(const char* key);
    void setPercent(const char* key, int percent);
};

}  // namespace game
