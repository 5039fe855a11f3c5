#include "game/player/AimHelper.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/player/PointerAim.h"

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
}

void AimHelper::aimAt(engine::Vec2 screen) {
    engine::Log::info("Yes the button works");
    PointerAim::turnTowardScreenPoint(engine(), player.get(), screen);
}
