/*
 * Acts once, at scene start: the weather in the shared game state decides whether the Snow object
 * is switched on, flipped by a repeating timer, or left as the scene has it.
 */
#include "game/environment/SnowManager.h"

#include "engine/runtime/Engine.h"
#include "game/core/MySingleton.h"

namespace game {

void SnowManager::describe(engine::Fields<SnowManager>& f) { f("Snow", &SnowManager::Snow); }

void SnowManager::start() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    switch (state->zamPlayer.SceneWeather) {
        case EnumSceneWeather::SnowAllTheTime:
            if (Snow) Snow->setActive(true);
            break;
        case EnumSceneWeather::SnowRandom: {
            // The period is drawn once and kept for the whole scene.
            const int first = engine().random().range(1, 10);
            const int period = engine().random().range(10, 50);
            // A first draw of 4 and a period of 20 flip the snow at 4, 24, 44 and so on, so snowy
            // and clear spells last equally long.
            invokeRepeating([this] { ToggleSnow(); }, first, period);
            break;
        }
        case EnumSceneWeather::Normal: break;
    }
}

void SnowManager::ToggleSnow() {
    if (Snow) Snow->setActive(!Snow->activeSelf());
}

}  // namespace game
