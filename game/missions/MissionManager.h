#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumZamSceneClass.h"
#include "game/missions/ObjectiveTally.h"

namespace game {

class HUDManager;
class ObjectivesHUDManager;
struct MissionMap;

// One per mission map. At creation it prepares the game state for the map
// (before any start-up reads it); then every two seconds it hands out the
// score rewards and tests the map's objective, and on success shows the
// mission-completed panel and stores the mission as completed. The HUD's
// objectives counter shows the count at the start and after every test.
class MissionManager : public engine::Component {
public:
    EnumZamScene CurrentScene = EnumZamScene::TrainingCamp;

    static void describe(engine::Fields<MissionManager>& f);

    void awake() override;
    void start() override;
    void update() override;

    // What the objective tests count: an objective not yet destroyed, a soldier
    // not yet dead, each on an active object. The autopilot goes by the same.
    static bool objectiveStanding(const engine::GameObject& object);
    static bool soldierLiving(const engine::GameObject& object);

    bool checkObjectives(const std::string& tag);
    bool checkEnemyGenerals();
    bool checkEnemySpies();
    bool checkEnemySoldiers();
    void viewMissionCompletedDialog();
    void checkSubMachineGun();
    void checkExtendedMagazineForSubmachineGun();

private:
    void applyMap(const MissionMap& map);
    void showObjectives(const MissionMap& map);
    bool objectiveMet(const MissionMap& map);
    bool allCleared(const MissionMap& map);
    // No active soldier of the tag is alive; then the panel shows too.
    bool noLivingSoldier(const char* tag);
    void award(const engine::Handle<engine::GameObject>& notice);

    int nextUpdate = 1;
    engine::Handle<engine::GameObject> MissionCompletedText;
    engine::Handle<engine::GameObject> CanvasContinue;
    bool missionCompleted = false;
    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::GameObject> HUD;
    engine::Handle<engine::GameObject> GotASubmachineGun;
    engine::Handle<engine::GameObject> GotAnExtendedMagazineForSubmachineGun;
    engine::Handle<HUDManager> hudManager;
    engine::Handle<ObjectivesHUDManager> objectivesCounter;
    ObjectiveTally tally;
};

}  // namespace game
