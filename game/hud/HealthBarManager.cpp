/*
 * Watches the player's health in the shared record and, when it changes, redraws the bar; a new
 * value below 1 also ends the game. gameOver() takes the death reason from the same record, so
 * whoever removes the last health must have set DeathReason before update() next runs here.
 */
#include "game/hud/HealthBarManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/player/PlayerMovement.h"

namespace game {

void HealthBarManager::describe(engine::Fields<HealthBarManager>& f) {
    f("healthBar", &HealthBarManager::healthBar);
    f("GameOverScreen", &HealthBarManager::GameOverScreen);
    f("DeathReasonText", &HealthBarManager::DeathReasonText);
    f("PauseGameHelper", &HealthBarManager::PauseGameHelper);
}

// The last two reasons leave the switch for the common text below. With no default label, a
// compiler can warn when a new reason is added without a case.
std::string HealthBarManager::deathReasonText(EnumDeathReason reason) {
    switch (reason) {
        case EnumDeathReason::EnemyBullet: return "Killed by enemy bullet";
        case EnumDeathReason::FriendlyFire: return "Killed by friendly fire";
        case EnumDeathReason::OwnBullet: return "Killed by own bullet";
        case EnumDeathReason::TankFire: return "Killed by tank artillery";
        case EnumDeathReason::TankSMG: return "Killed by tank sub machine gun fire";
        case EnumDeathReason::Artillery: return "Killed by artillery";
        case EnumDeathReason::NotSet:
        case EnumDeathReason::Unknown: break;
    }
    return "Unknwon death reason";
}

void HealthBarManager::start() { Player = engine().find("Player"); }

void HealthBarManager::update() {
    const ZamPlayer& record = MySingleton::Instance()->zamPlayer;
    if (record.Health == currentHealth) return;
    // Remembered before the death check, so gameOver() runs once per change and not on every frame
    // spent dead: a drop from 20 to 0 runs it, staying at 0 does not, a further drop to -10 does.
    currentHealth = record.Health;
    if (healthBar) {
        healthBar->value = static_cast<float>(currentHealth);
        healthBar->maxValue = static_cast<float>(MaxHealth);
    }
    if (currentHealth >= 1) return;
    gameOver();
}

// Each part is optional: if the screen, player, pad or label is missing, the others still take
// effect.
void HealthBarManager::gameOver() {
    if (GameOverScreen) GameOverScreen->setActive(true);
    if (Player) {
        // A second change of health while dead runs this again; the soldier
        // must not get a second blinking, which would cancel the first.
        auto* soldier = Player->getComponent<PlayerMovement>();
        if (soldier && !soldier->IsDead) soldier->SetIsDead(true);
    }
    if (engine::GameObject* padRig = engine().find("HUD/Pad-Rig")) padRig->setActive(false);
    setDeathReasonText(deathReasonText(MySingleton::Instance()->zamPlayer.DeathReason));
}

void HealthBarManager::setDeathReasonText(const std::string& deathReason) {
    if (DeathReasonText) DeathReasonText->text = deathReason;
}

}  // namespace game
