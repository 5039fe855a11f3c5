#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// How a house looks as it burns down: once a bottle has set it alight, the
// flames (the children of `roofFire`) catch one after another across the
// whole roof and grow, smoke rises over it, and when the house counts as
// destroyed its picture becomes `ruinSprite` and the flames die down to a
// smoulder. It only reads the house's flags; the rules stay the house's.
class HouseBurnLook : public engine::Component {
public:
    engine::Handle<engine::GameObject> roofFire;  // its children are the flames
    engine::Handle<engine::GameObject> smoke;
    std::string ruinSprite = "house_ruin";
    float spreadSeconds = 3;   // until the last flame has caught
    float growSeconds = 1.5f;  // for a flame to grow to full size
    float dieDownSeconds = 8;  // after the house is destroyed
    float smoulder = 0.35f;    // flame size that stays on the ruin

    static void describe(engine::Fields<HouseBurnLook>& f);

    void update() override;

private:
    void showFlames(float age, float ruinAge);

    bool burning = false;
    bool ruined = false;
    double caughtAt = 0;  // game seconds
    double ruinedAt = 0;
};

}  // namespace game
