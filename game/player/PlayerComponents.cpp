/*
 * Adds the component types used around the player to the one global registry, each under a string
 * equal to its class name.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/Registry.h"
#include "game/player/AimHelper.h"
#include "game/player/CameraShake.h"
#include "game/player/CheckClicks.h"
#include "game/player/CompleteCameraController.h"
#include "game/player/DragTransform.h"
#include "game/player/ObjectFollower.h"
#include "game/player/PlayerMovement.h"
#include "game/player/TouchControl.h"

namespace game {

void registerPlayerComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    // The name is a separate literal: renaming a class does not change it, and two types must not
    // share one.
    r.add<PlayerMovement>("PlayerMovement");
    r.add<CheckClicks>("CheckClicks");
    r.add<AimHelper>("AimHelper");
    r.add<ObjectFollower>("ObjectFollower");
    r.add<DragTransform>("DragTransform");
    r.add<TouchControl>("TouchControl");
    r.add<CompleteCameraController>("CompleteCameraController");
    r.add<CameraShake>("CameraShake");
}

}  // namespace game
