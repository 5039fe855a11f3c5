/*
 * Looks the player up once in start, then in each update derives its own rotation from the vector
 * between the two positions.
 */
#include "game/player/ObjectFollower.h"

#include <cmath>

#include "engine/runtime/Engine.h"

namespace game {

void ObjectFollower::start() { player = engine().find("Player"); }

void ObjectFollower::update() {
    if (!player) return;
    v_diff = player->transform().position() - transform().position();
    atan2 = std::atan2(v_diff.y, v_diff.x);
    transform().setRotation(atan2 * engine::degreesPerRadian);
}

}  // namespace game
