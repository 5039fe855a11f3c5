#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Bar;
}  // namespace engine

namespace game {

// The weapon-heat bar and the overheat notice. It is also where the gun
// cools: one degree per coolingEfficiency seconds of game time while warm.
class GunHealthBarManager : public engine::Component {
public:
    engine::Handle<engine::Bar> healthBar;

    static void describe(engine::Fields<GunHealthBarManager>& f);

    void start() override;
    void update() override;

private:
    engine::Handle<engine::GameObject> infoTextWeaponOverheat;
    int maxTemp = 100;
    int currentTemp = 0;
    float nextCooling = 0;
    float coolingEfficiency = 0.5f;
};

}  // namespace game
