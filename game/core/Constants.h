#pragma once

namespace game {

// Tuning values shared across the game.
class Constants {
public:
    // The development switch: true only inside the development editor (the
    // runner's --editor, or a development build of the window), never on a
    // device. Read from the running platform, which does not change within a run.
    static bool CHEAT_MODE_ON();

    static constexpr int MAX_HEALTH_PLAYER = 100;
    static constexpr int SCORES_ENEMY_DEATH = 100;
    static constexpr int SCORES_ENEMY_SPY_DEATH = 500;
    static constexpr int SCORES_GENERAL_DEATH = 500;
    static constexpr int SCORES_CANNON_SHOOTER_DEATH = 500;
    static constexpr int SCORES_MAGAZINE_TAKEN = 50;
    static constexpr int SCORES_REDCROSSPARCEL_TAKEN = 50;
    static constexpr int SCORES_GRENADEBOX_TAKEN = 50;
    static constexpr int SCORES_TANK_DESTROYED = 500;
    static constexpr int SCORES_HOUSE_DESTROYED = 250;
    static constexpr int SCORES_FRIENDLY_FIRE_DEATH = 150;
    static constexpr int MIN_SOLDIER_COUNT_TO_SPAWN_MORE = 15;
    static constexpr float MIN_DISTANCE_TO_SPAWN_SOLDIER = 50.0f;
    static constexpr int MIN_SCORE_TO_GET_SUOMI_KP = 3100;
    static constexpr int MAX_WEAPON_OVERHEAT = 90;
};

}  // namespace game
