/*
 * Tops up the map with copies of one soldier. start() finds the template and the player by name;
 * update() looks at the clock each frame and calls spawn() only when a check is due and both the
 * distance and the head count allow it. Between checks nextUpdate holds the schedule.
 */
#include "game/soldiers/Spawner.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/core/Constants.h"
#include "game/core/ZamTags.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

void Spawner::describe(engine::Fields<Spawner>& f) {
    f("Player", &Spawner::Player);
    f("SpawnTemplate", &Spawner::SpawnTemplate);
    f("nextUpdate", &Spawner::nextUpdate);
}

void Spawner::start() {
    SpawnTemplate = engine().findByName("Enemy");
    if (!SpawnTemplate) SpawnTemplate = engine().findByName("EnemySpawnable");
    if (!SpawnTemplate) engine::Log::error("Spawner cannot find SpawnTemplate. Enemy named EnemySpawnable");
    Player = engine().findByName("Player");
    if (!Player) engine::Log::error("Spawner cannot find Player");
    if (auto* marker = getComponent<engine::SpriteRenderer>()) marker->setEnabled(false);
}

void Spawner::update() {
    const double now = engine().time().time();
    if (now < nextUpdate) return;
    // Rounded down to whole seconds: a check at 7.3 s sets the next one to 12. Set before the
    // tests below, so a check that spawns nothing also waits its turn.
    nextUpdate = static_cast<int>(std::floor(now)) + 5;
    // Without a soldier to copy or a player to keep away from there is nothing to test.
    if (!SpawnTemplate || !Player) return;
    const auto soldiers = static_cast<int>(engine().findAllWithTag(ZamTags::EnemySoldier).size());
    const float playerDistance = engine::distance(Player->transform().position(), transform().position());
    if (playerDistance > Constants::MIN_DISTANCE_TO_SPAWN_SOLDIER && soldiers < Constants::MIN_SOLDIER_COUNT_TO_SPAWN_MORE) spawn();
}

void Spawner::spawn() {
    engine::GameObject* soldier = engine().instantiate(*SpawnTemplate, transform().position(), transform().rotation());
    // A template without a soldier controller is still placed; it just has nothing to set walking.
    if (auto* controller = soldier->getComponent<SoldierBase>()) controller->IsMoving = true;
    // Replaces the marker's rotation given to the copy; the soldier is activated only after its
    // heading and walking flag are set.
    soldier->transform().setRotation(static_cast<float>(engine().random().range(0, 360)));
    soldier->setActive(true);
}

}  // namespace game
