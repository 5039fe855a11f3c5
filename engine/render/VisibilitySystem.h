#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/Engine.h"

namespace engine {

class SpriteRenderer;

// Tells objects when their sprite comes into or leaves the main camera's
// view: onBecameVisible / onBecameInvisible on every component of the
// object, once per change. A renderer starts out of view; disabling it,
// deactivating its object or losing the main camera takes it out of view.
// Needs no window, so headless runs see the same events.
class VisibilitySystem : public EngineSystem {
public:
    explicit VisibilitySystem(Engine& engine) : engine_(engine) {}

    void afterUpdate() override;

private:
    Engine& engine_;
    std::vector<Handle<SpriteRenderer>> inView_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
