#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The falling snow of the snowfall object: flakes that drift down and with
// the wind across the world. Each flake keeps its own world path; when the
// camera's view (plus a margin) loses it, it comes back in at the opposite
// edge, so the view is always full of snow and the flakes do not slide along
// with the camera. Runs on game time, so it stands still while paused.
class SnowfallEffect : public engine::Component {
public:
    int flakeCount = 110;
    std::string flakeSprite = "environment/snowflake";
    float minSize = 0.2f;  // world units
    float maxSize = 0.45f;
    float fallSpeed = 1.4f;  // world units per second, for a flake of average speed
    float wind = 0.45f;      // sideways drift, world units per second
    float sway = 0.25f;      // amplitude of the side-to-side swing, world units
    int sortingOrder = 80;   // over the map and the night layer

    static void describe(engine::Fields<SnowfallEffect>& f);

    void awake() override;
    void lateUpdate() override;

private:
    struct Flake {
        engine::Handle<engine::GameObject> object;
        engine::Vec2 origin;  // world point at time 0 of the fall
        float speed = 1;      // times fallSpeed and wind: small flakes fall slower
        float phase = 0;      // of the swing, radians
    };

    std::vector<Flake> flakes;
    float elapsed = 0;  // game seconds of falling
};

}  // namespace game
