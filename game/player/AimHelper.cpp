#include "game/player/AimHelper.h"

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/player/PointerAim.h"

namespace game {

void AimHelper::start() { player = engine().find("Player"); }

void AimHelper::update() {
    const engine::Input& input = engine().input();
    if (engine().app().isPhone()) {
        // A finger on a control or the HUD is the player working it, not aiming.
        for (const engine::Touch& touch : input.touches()) {
            if (!touch.overUi) aimAt(touch.position);
        }
    } else if (input.pointerButtonDown(1)) {
        aimAt(input.pointerPosition());
    }
    aimWithStick();
}

// Walking turns the soldier the way he walks at every physics step (the player's
// step runs before this one); a finger or stick that is aiming turns him back
// before anything fires, so he shoots where he aims while he walks.
void AimHelper::fixedUpdate() {
    if (engine().app().isPhone()) {
        for (const engine::Touch& touch : engine().input().touches()) {
            if (!touch.overUi) PointerAim::turnTowardScreenPoint(engine(), player.get(), touch.position);
        }
    }
    aimWithStick();
}

// A pad's aiming stick turns him where it points, from wherever he stands.
void AimHelper::aimWithStick() {
    const std::optional<engine::Vec2> direction = engine().input().aimStick();
    engine::GameObject* soldier = player.get();
    if (!direction || !soldier) return;
    PointerAim::turnToward(*soldier, soldier->transform().position().xy() + *direction);
}

void AimHelper::aimAt(engine::Vec2 screen) {
    engine::Log::info("Yes the button works");
    PointerAim::turnTowardScreenPoint(engine(), player.get(), screen);
}

}  // namespace game
