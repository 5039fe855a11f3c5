/*
 * Copies GamePause's running test into the canvas group each frame, taking the rig from the
 * PauseResumeHelper on the same object.
 */
#include "game/flow/PauseAvailability.h"

#include "engine/ui/CanvasGroup.h"
#include "game/flow/GamePause.h"
#include "game/flow/PauseResumeHelper.h"

namespace game {

void PauseAvailability::lateUpdate() {
    auto* group = getComponent<engine::CanvasGroup>();
    const auto* helper = getComponent<PauseResumeHelper>();
    if (group && helper) group->interactable = GamePause::running(engine(), helper->padRig);
}

}  // namespace game
