/*
 * Writes a progress line into a text label when another component calls show; nothing here polls
 * or keeps the numbers.
 */
#include "game/hud/ObjectivesHUDManager.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/ui/Text.h"

namespace game {

void ObjectivesHUDManager::describe(engine::Fields<ObjectivesHUDManager>& f) {
    f("ObjectivesCountText", &ObjectivesHUDManager::ObjectivesCountText);
}

void ObjectivesHUDManager::start() {
    if (!ObjectivesCountText) engine::Log::error("ObjectivesCountText is null at ObjectivesHUDManager");
}

void ObjectivesHUDManager::show(std::string_view word, int done, int total) {
    // A label missing from the scene is reported by start; here the call just does nothing.
    if (!ObjectivesCountText) return;
    ObjectivesCountText->text = std::string(word) + " " + std::to_string(done) + "/" + std::to_string(total);
}

}  // namespace game
