/*
 * Hands the pause and resume calls to GamePause with this component as the caller, since its type
 * name decides which pause a resume may undo.
 */
#include "game/flow/PauseResumeHelper.h"

#include "game/flow/GamePause.h"

namespace game {

void PauseResumeHelper::describe(engine::Fields<PauseResumeHelper>& f) {
    f("padRig", &PauseResumeHelper::padRig);
    f.method("pauseGame", &PauseResumeHelper::pauseGame);
    f.method("resumeGame", &PauseResumeHelper::resumeGame);
}

void PauseResumeHelper::pauseGame() { GamePause::pause(*this, padRig); }

void PauseResumeHelper::resumeGame() { GamePause::resume(*this, padRig); }

}  // namespace game
