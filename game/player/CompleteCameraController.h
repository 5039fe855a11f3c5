#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// On the camera: keeps the offset it had from the player at start-up, after
// every per-frame step, with no smoothing and no turning.
class CompleteCameraController : public engine::Component {
public:
    engine::Handle<engine::GameObject> player;

    static void describe(engine::Fields<CompleteCameraController>& f);

    void start() override;
    void lateUpdate() override;

private:
    engine::Vec3 offset;
};

}  // namespace game
