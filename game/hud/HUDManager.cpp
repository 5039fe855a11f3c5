/*
 * Applies the visibility flags to the HUD's elements once, in start(), so a flag changed later has
 * no effect here. On scenes whose enum value is Bonus1 or above it also starts HideController(), a
 * routine that toggles the mini map at random intervals for as long as the map object exists.
 */
#include "game/hud/HUDManager.h"

#include "engine/runtime/Engine.h"
#include "game/core/MySingleton.h"

namespace game {

namespace {

// An element that is not set is passed over, so a HUD need not supply all of them.
void apply(const engine::Handle<engine::GameObject>& element, bool active) {
    if (element) element->setActive(active);
}

}  // namespace

void HUDManager::describe(engine::Fields<HUDManager>& f) {
    f("BackButton", &HUDManager::BackButton);
    f("MiniMap", &HUDManager::MiniMap);
    f("Scores", &HUDManager::Scores);
    f("ShootButton", &HUDManager::ShootButton);
    f("PadRig", &HUDManager::PadRig);
    f("MolotowCocktailButton", &HUDManager::MolotowCocktailButton);
    f("ReloadButton", &HUDManager::ReloadButton);
    f("MolotowCocktailCounter", &HUDManager::MolotowCocktailCounter);
    f("MagazineCounter", &HUDManager::MagazineCounter);
    f("BackButtonActive", &HUDManager::BackButtonActive);
    f("MiniMapActive", &HUDManager::MiniMapActive);
    f("ScoresActive", &HUDManager::ScoresActive);
    f("ShootButtonActive", &HUDManager::ShootButtonActive);
    f("PadRigActive", &HUDManager::PadRigActive);
    f("MolotowCocktailButtonActive", &HUDManager::MolotowCocktailButtonActive);
    f("ReloadButtonActive", &HUDManager::ReloadButtonActive);
    f("MolotowCocktailCounterActive", &HUDManager::MolotowCocktailCounterActive);
    f("MagazineCounterActive", &HUDManager::MagazineCounterActive);
}

void HUDManager::start() {
    apply(BackButton, BackButtonActive);
    // Not done through apply(), because the blinking routine also needs a map to work on.
    if (MiniMap) {
        MiniMap->setActive(MiniMapActive);
        // Only the bonus and Juntusranta maps (values from Bonus1 on) hide the map now and then.
        if (MySingleton::Instance()->zamPlayer.CurrentScene >= EnumZamScene::Bonus1) startRoutine(HideController(MiniMap));
    }
    apply(Scores, ScoresActive);
    apply(ShootButton, ShootButtonActive);
    apply(MolotowCocktailButton, MolotowCocktailButtonActive);
    apply(ReloadButton, ReloadButtonActive);
    apply(MolotowCocktailCounter, MolotowCocktailCounterActive);
    apply(MagazineCounter, MagazineCounterActive);
}

// The handle is taken by value, so the routine keeps its own across the waits.
engine::Routine HUDManager::HideController(engine::Handle<engine::GameObject> controller) {
    while (true) {
        // A fresh wait between 5 and 10 seconds is drawn for each toggle, so the rhythm does not
        // repeat.
        co_await engine::seconds(engine().random().range(5, 10));
        // Checked after every wait, since the map can be destroyed in the meantime; the routine
        // then ends.
        if (!controller) co_return;
        // Under a hidden parent the map counts as hidden, so each toggle made then sets it active.
        controller->setActive(!controller->activeInHierarchy());
    }
}

}  // namespace game
