#pragma once
#include <deque>
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// Beside the frame rate: the longest frame of the last second of real time,
// "SLOWEST 21 ms", so a stall that one frame's rate hides still shows.
class SlowestFrameLabel : public engine::Component {
public:
    static constexpr double window = 1.0;  // seconds of real time looked back over

    void start() override;
    void update() override;

private:
    engine::Handle<engine::Text> label_;
    std::deque<std::pair<double, float>> recent_;  // (real time at its end, duration) of each frame in the window
};

}  // namespace game
