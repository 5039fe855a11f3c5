#include "engine/render/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// Frame boundaries fall on exact multiples; float time steps must not land just short of one.
constexpr double boundarySlack = 1e-6;
}  // namespace

void SpriteAnimation::update() {
    if (frames.empty()) return;
    elapsed_ += engine().time().deltaTime();
    const auto count = static_cast<long long>(frames.size());
    const auto step = framesPerSecond > 0 ? static_cast<long long>(std::floor(elapsed_ * framesPerSecond + boundarySlack)) : 0;
    current_ = static_cast<int>(loop ? step % count : std::min(step, count - 1));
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
