#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumDeathReason.h"

namespace engine {
class Bar;
class Text;
}  // namespace engine

namespace game {

// The player's health bar; when health runs out it ends the game: the
// game-over screen with the death reason, the soldier dead, the controls gone.
class HealthBarManager : public engine::Component {
public:
    engine::Handle<engine::Bar> healthBar;
    engine::Handle<engine::GameObject> GameOverScreen;
    engine::Handle<engine::Text> DeathReasonText;
    engine::Handle<engine::GameObject> PauseGameHelper;

    static void describe(engine::Fields<HealthBarManager>& f);
    // The game-over text of a death reason.
    static std::string deathReasonText(EnumDeathReason reason);

    void start() override;
    void update() override;

private:
    void gameOver();
    void setDeathReasonText(const std::string& deathReason);

    int MaxHealth = 100;
    int currentHealth = 100;
    engine::Handle<engine::GameObject> Player;
};

}  // namespace game
