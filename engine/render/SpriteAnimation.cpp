#include "engine/render/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
// Frame boundaries fall on exact multiples; float time steps must not land just short of one.
constexpr double boundarySlack = 1e-6;
}  // namespace

void SpriteAnimation::update() {
    if (frames.empty()) return;
    elapsed_ += engine().time().deltaTime();
    const auto count = static_cast<double>(frames.size());
    // Frames gone by: at a huge speed far more than any whole-number type holds,
    // so the index is taken in floating point.
    const double shown = framesPerSecond > 0 ? elapsed_ * framesPerSecond + boundarySlack : 0;
    const double index = loop ? (std::isfinite(shown) ? std::floor(std::fmod(shown, count)) : 0) : std::min(std::floor(shown), count - 1);
    current_ = static_cast<int>(index);
    if (auto* renderer = getComponent<SpriteRenderer>()) {
        const std::string& name = frames[static_cast<std::size_t>(current_)];
        if (renderer->sprite != name) renderer->sprite = name;
    }
}

void SpriteAnimation::describe(Fields<SpriteAnimation>& f) {
    f("frames", &SpriteAnimation::frames);
    f("framesPerSecond", &SpriteAnimation::framesPerSecond);
    f("loop", &SpriteAnimation::loop);
}

}  // namespace engine
