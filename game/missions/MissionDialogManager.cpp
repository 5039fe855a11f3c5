/*
 * Finds the current scene's briefing dialog and the flag that says it has been shown, then either
 * opens the dialog with game time stopped or hides this object and lets time run. start and the C
 * key both go through HandleDialogs, which sets the flag on opening: the first call opens the
 * briefing and the next one closes it. The flags are kept in the shared player state, not in this
 * component.
 */
#include "game/missions/MissionDialogManager.h"

#include <array>

#include "engine/runtime/Engine.h"
#include "game/core/MySingleton.h"

namespace game {

namespace {

using DialogField = engine::Handle<engine::GameObject> MissionDialogManager::*;
using ShownFlag = bool ZamPlayer::*;

// One table row. The pointers to members let one code path serve every scene: HandleDialogs
// applies them to this manager and to the player record.
struct Briefing {
    EnumZamScene scene;
    DialogField dialog;
    ShownFlag shown;
};

using M = MissionDialogManager;
using S = EnumZamScene;
using P = ZamPlayer;

// Rows are found by scene, so their order does not matter. The size is written out: another row
// needs a larger number, and too few rows would leave blank entries with null member pointers.
constexpr std::array<Briefing, 20> briefings{{
    {S::TrainingCamp, &M::TrainingCampDialog, &P::TrainingCampInfoDialogShown},
    {S::Scene1Haukila, &M::Mission1Dialog, &P::Scene1InfoDialogShown},
    {S::Scene2Likoharju, &M::Mission2Dialog, &P::Scene2InfoDialogShown},
    {S::Scene3Parvavaara, &M::Mission3Dialog, &P::Scene3InfoDialogShown},
    {S::Bonus1, &M::BonusMission1Dialog, &P::BonusScene1InfoDialogShown},
    {S::Bonus2, &M::BonusMission2Dialog, &P::BonusScene2InfoDialogShown},
    {S::Bonus3, &M::BonusMission3Dialog, &P::BonusScene3InfoDialogShown},
    {S::Bonus4, &M::BonusMission4Dialog, &P::BonusScene4InfoDialogShown},
    {S::Bonus5, &M::BonusMission5Dialog, &P::BonusScene5InfoDialogShown},
    {S::Bonus6, &M::BonusMission6Dialog, &P::BonusScene6InfoDialogShown},
    {S::Bonus7, &M::BonusMission7Dialog, &P::BonusScene7InfoDialogShown},
    {S::Bonus8, &M::BonusMission8Dialog, &P::BonusScene8InfoDialogShown},
    {S::Juntusranta1, &M::Juntusranta1MissionDialog, &P::JuntusrantaScene1InfoDialogShown},
    {S::Juntusranta2, &M::Juntusranta2MissionDialog, &P::JuntusrantaScene2InfoDialogShown},
    {S::Juntusranta3, &M::Juntusranta3MissionDialog, &P::JuntusrantaScene3InfoDialogShown},
    {S::Juntusranta4, &M::Juntusranta4MissionDialog, &P::JuntusrantaScene4InfoDialogShown},
    {S::Juntusranta5, &M::Juntusranta5MissionDialog, &P::JuntusrantaScene5InfoDialogShown},
    {S::Juntusranta6, &M::Juntusranta6MissionDialog, &P::JuntusrantaScene6InfoDialogShown},
    {S::Juntusranta7, &M::Juntusranta7MissionDialog, &P::JuntusrantaScene7InfoDialogShown},
    {S::Juntusranta8, &M::Juntusranta8MissionDialog, &P::JuntusrantaScene8InfoDialogShown},
}};

// Returns a pointer into the constant table, or null for a scene without a row.
const Briefing* briefingOf(EnumZamScene scene) {
    for (const Briefing& b : briefings) {
        if (b.scene == scene) return &b;
    }
    return nullptr;
}

}  // namespace

void MissionDialogManager::describe(engine::Fields<MissionDialogManager>& f) {
    f("TrainingCampDialog", &M::TrainingCampDialog);
    f("Mission1Dialog", &M::Mission1Dialog);
    f("Mission2Dialog", &M::Mission2Dialog);
    f("Mission3Dialog", &M::Mission3Dialog);
    f("BonusMission1Dialog", &M::BonusMission1Dialog);
    f("BonusMission2Dialog", &M::BonusMission2Dialog);
    f("BonusMission3Dialog", &M::BonusMission3Dialog);
    f("BonusMission4Dialog", &M::BonusMission4Dialog);
    f("BonusMission5Dialog", &M::BonusMission5Dialog);
    f("BonusMission6Dialog", &M::BonusMission6Dialog);
    f("BonusMission7Dialog", &M::BonusMission7Dialog);
    f("BonusMission8Dialog", &M::BonusMission8Dialog);
    f("Juntusranta1MissionDialog", &M::Juntusranta1MissionDialog);
    f("Juntusranta2MissionDialog", &M::Juntusranta2MissionDialog);
    f("Juntusranta3MissionDialog", &M::Juntusranta3MissionDialog);
    f("Juntusranta4MissionDialog", &M::Juntusranta4MissionDialog);
    f("Juntusranta5MissionDialog", &M::Juntusranta5MissionDialog);
    f("Juntusranta6MissionDialog", &M::Juntusranta6MissionDialog);
    f("Juntusranta7MissionDialog", &M::Juntusranta7MissionDialog);
    f("Juntusranta8MissionDialog", &M::Juntusranta8MissionDialog);
    f("padRig", &M::padRig);
}

void MissionDialogManager::start() { HandleDialogs(); }

void MissionDialogManager::update() {
    if (engine().input().keyDown(engine::Key::C)) HandleDialogs();
}

void MissionDialogManager::HandleDialogs() {
    MySingleton* state = MySingleton::Instance();
    const Briefing* briefing = state ? briefingOf(state->zamPlayer.CurrentScene) : nullptr;
    // A map without a briefing of its own would stop the clock behind nothing
    // the player can see; it starts at once instead.
    engine::GameObject* dialog = briefing ? (this->*briefing->dialog).get() : nullptr;
    if (!dialog) {
        dismiss();
        return;
    }
    // A reference, so that the write below reaches the player record and not a copy.
    bool& shown = state->zamPlayer.*briefing->shown;
    // Already shown means either a return to the map or the C key on an open briefing; both lead
    // to play.
    if (shown) {
        dismiss();
        return;
    }
    // Set on opening, not on closing, so that the next call takes the dismiss branch.
    shown = true;
    gameObject().setActive(true);
    dialog->setActive(true);
    setPadRig(false);
}

void MissionDialogManager::dismiss() {
    gameObject().setActive(false);
    setPadRig(true);
}

// Controls and clock move together: false hides the rig and sets the time scale to 0, true shows
// it and sets 1. The clock is set even when the scene has no rig.
void MissionDialogManager::setPadRig(bool enabled) {
    if (padRig) padRig->setActive(enabled);
    engine().time().setTimeScale(enabled ? 1.0f : 0.0f);
}

}  // namespace game
