#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Flips its object's SpriteRenderer through `frames` over game time. While
// disabled (or at time scale 0) it holds the frame it is on and later goes
// on from there.
class SpriteAnimation : public Component {
public:
    std::vector<std::string> frames;  // sprite names
    float framesPerSecond = 8;
    bool loop = true;  // else it stays on the last frame

    void update() override;
    // Index into `frames` shown now; 0 before the first step.
    int currentFrame() const { return current_; }

    static void describe(Fields<SpriteAnimation>& f);

private:
    double elapsed_ = 0;
    int current_ = 0;
};

}  // namespace engine
