/*
 * Enters the HUD's component classes in the engine's global registry, each under a string name.
 * The strings are spelled exactly like the classes, but the compiler does not compare the two: a
 * class renamed without its string still builds and stays registered under the old name. A new
 * component needs both an include above and a line in registerHudComponents(), since nothing here
 * discovers classes by itself.
 */
#include "game/hud/HudComponents.h"

#include "engine/core/Registry.h"
#include "game/hud/AppVersionHelper.h"
#include "game/hud/BulletHUDManager.h"
#include "game/hud/FlashingSceneObject.h"
#include "game/hud/FpsCounter.h"
#include "game/hud/GunHealthBarManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HealthBar.h"
#include "game/hud/HealthBarManager.h"
#include "game/hud/HurtFlash.h"
#include "game/hud/MagazineHUDManager.h"
#include "game/hud/MiniMap.h"
#include "game/hud/MiniMapIndicator.h"
#include "game/hud/MolotowCocktailHUDMananger.h"
#include "game/hud/ObjectivesHUDManager.h"
#include "game/hud/RedCrossParcelManager.h"
#include "game/hud/ScoreManager.h"
#include "game/hud/SlowestFrameLabel.h"

namespace game {

void registerHudComponents() {
    // Bound by reference, so that the entries land in the shared registry and not in a local copy.
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<HUDManager>("HUDManager");
    r.add<HealthBarManager>("HealthBarManager");
    r.add<HurtFlash>("HurtFlash");
    r.add<GunHealthBarManager>("GunHealthBarManager");
    r.add<MagazineHUDManager>("MagazineHUDManager");
    r.add<MolotowCocktailHUDMananger>("MolotowCocktailHUDMananger");
    r.add<BulletHUDManager>("BulletHUDManager");
    r.add<ScoreManager>("ScoreManager");
    r.add<ObjectivesHUDManager>("ObjectivesHUDManager");
    r.add<FlashingSceneObject>("FlashingSceneObject");
    r.add<RedCrossParcelManager>("RedCrossParcelManager");
    r.add<AppVersionHelper>("AppVersionHelper");
    r.add<FpsCounter>("FpsCounter");
    r.add<SlowestFrameLabel>("SlowestFrameLabel");
    r.add<HealthBar>("HealthBar");
    r.add<MiniMap>("MiniMap");
    r.add<MiniMapIndicator>("MiniMapIndicator");
}

}  // namespace game
