/*
 * Start-up measures the camera's offset from the player and each late update adds it to the
 * player's current position; without a player the camera stays put.
 */
#include "game/player/CompleteCameraController.h"

#include "engine/core/GameObject.h"

namespace game {

void CompleteCameraController::describe(engine::Fields<CompleteCameraController>& f) { f("player", &CompleteCameraController::player); }

void CompleteCameraController::start() {
    if (player) offset = transform().position() - player->transform().position();
}

void CompleteCameraController::lateUpdate() {
    if (player) transform().setPosition(player->transform().position() + offset);
}

}  // namespace game
