#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Lets an effect come and go softly: the opacity of the object's sprite
// rises over the first fadeIn seconds and falls to nothing over the last
// fadeOut seconds of `life`. Game time, so it holds still in a paused game.
// Whoever made the effect still removes it; this only changes its look.
class FadeOverLife : public engine::Component {
public:
    float life = 1;     // seconds
    float fadeIn = 0;   // seconds
    float fadeOut = 1;  // seconds

    static void describe(engine::Fields<FadeOverLife>& f);

    // From the moment the effect appears, so that it never shows a frame at full strength first.
    void awake() override;
    void update() override;

    // The opacity factor `age` seconds into the life, in [0, 1].
    float factorAt(double age) const;

private:
    double born = 0;
    float baseOpacity = 1;
};

}  // namespace game
