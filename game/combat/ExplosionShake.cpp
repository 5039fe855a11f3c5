/*
 * Passes the explosion's position on the plane, with its strength and reach, to CameraShake::kick
 * on waking; no state is kept afterwards.
 */
#include "game/combat/ExplosionShake.h"

#include "engine/runtime/Engine.h"
#include "game/player/CameraShake.h"

namespace game {

void ExplosionShake::describe(engine::Fields<ExplosionShake>& f) {
    f("strength", &ExplosionShake::strength);
    f("reach", &ExplosionShake::reach);
}

void ExplosionShake::awake() { CameraShake::kick(engine(), transform().position().xy(), strength, reach); }

}  // namespace game
