#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Shows each map's briefing the first time the map is entered in a run, with
// game time stopped and the touch controls hidden; the key C dismisses it.
// Every briefing is a child of this object, so hiding this object hides it.
class MissionDialogManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> TrainingCampDialog;
    engine::Handle<engine::GameObject> Mission1Dialog;
    engine::Handle<engine::GameObject> Mission2Dialog;
    engine::Handle<engine::GameObject> Mission3Dialog;
    engine::Handle<engine::GameObject> BonusMission1Dialog;
    engine::Handle<engine::GameObject> BonusMission2Dialog;
    engine::Handle<engine::GameObject> BonusMission3Dialog;
    engine::Handle<engine::GameObject> BonusMission4Dialog;
    engine::Handle<engine::GameObject> BonusMission5Dialog;
    engine::Handle<engine::GameObject> BonusMission6Dialog;
    engine::Handle<engine::GameObject> BonusMission7Dialog;
    engine::Handle<engine::GameObject> BonusMission8Dialog;
    engine::Handle<engine::GameObject> Juntusranta1MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta2MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta3MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta4MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta5MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta6MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta7MissionDialog;
    engine::Handle<engine::GameObject> Juntusranta8MissionDialog;
    engine::Handle<engine::GameObject> padRig;

    static void describe(engine::Fields<MissionDialogManager>& f);

    void start() override;
    void update() override;

    void HandleDialogs();
    void setPadRig(bool enabled);

private:
    // Controls shown, game time running, this object (and any briefing) hidden.
    void dismiss();
};

}  // namespace game
