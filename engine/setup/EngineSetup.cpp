#include "engine/setup/EngineSetup.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void registerEngineComponents() {
    registerPhysicsComponents();
    registerAudioComponents();
    registerRenderComponents();
    registerUiComponents();
}

void installCoreSystems(Engine& engine, bool soundToDevice) {
    engine.addSystem<Physics2D>(engine);
    engine.addSystem<AudioSystem>(engine, soundToDevice ? AudioSystem::Mode::Device : AudioSystem::Mode::Loopback);
    engine.addSystem<UiSystem>(engine);
    engine.addSystem<VisibilitySystem>(engine);
}

}  // namespace engine
