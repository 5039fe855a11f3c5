#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// On the "HUD" root: shows or hides the HUD's elements once at start-up by
// per-map flags (the mission manager sets the Molotov pair before that), and
// makes the mini map blink on the bonus and Juntusranta maps.
class HUDManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> BackButton;
    engine::Handle<engine::GameObject> MiniMap;
    engine::Handle<engine::GameObject> Scores;
    engine::Handle<engine::GameObject> ShootButton;
    // Carried with its flag but never applied here: the rig is shown and
    // hidden by pause, briefings, game over and mission completion.
    engine::Handle<engine::GameObject> PadRig;
    engine::Handle<engine::GameObject> MolotowCocktailButton;
    engine::Handle<engine::GameObject> ReloadButton;
    engine::Handle<engine::GameObject> MolotowCocktailCounter;
    engine::Handle<engine::GameObject> MagazineCounter;
    bool BackButtonActive = true;
    bool MiniMapActive = true;
    bool ScoresActive = true;
    bool ShootButtonActive = true;
    bool PadRigActive = true;
    bool MolotowCocktailButtonActive = true;
    bool ReloadButtonActive = true;
    bool MolotowCocktailCounterActive = true;
    bool MagazineCounterActive = true;

    static void describe(engine::Fields<HUDManager>& f);

    void start() override;

private:
    engine::Routine HideController(engine::Handle<engine::GameObject> controller);
};

}  // namespace game
