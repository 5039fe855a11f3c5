/*
 * Passes the player's current score to a label every frame, as at least five digits behind a fixed
 * prefix.
 */
#include "game/hud/ScoreManager.h"

#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/hud/HudText.h"

namespace game {

void ScoreManager::describe(engine::Fields<ScoreManager>& f) { f("scoresText", &ScoreManager::scoresText); }

void ScoreManager::update() { HudText::showCount(scoresText, MySingleton::Instance()->zamPlayer.CurrentScore, currentScore, 5, "SCORE: "); }

}  // namespace game
