#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Snowfall by the weather the mission manager set for the map: always, on
// and off at random, or never.
class SnowManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> Snow;

    static void describe(engine::Fields<SnowManager>& f);

    void start() override;

private:
    void ToggleSnow();
};

}  // namespace game
