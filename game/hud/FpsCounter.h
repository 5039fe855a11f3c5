#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The frame rate of the last frame, from real time, so it goes on counting
// while the game is paused.
class FpsCounter : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Handle<engine::Text> objectToUpdateFPS;
};

}  // namespace game
