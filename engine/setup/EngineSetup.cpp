#include "engine/setup/EngineSetup.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/SceneAssetCollector.h"
#include "engine/ui/NoticeOverlay.h"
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
    engine.setAssetCollector(collectSceneAssets);
    engine.addSystem<Physics2D>(engine);
    engine.addSystem<AudioSystem>(engine, soundToDevice ? AudioSystem::Mode::Device : AudioSystem::Mode::Loopback);
    auto& ui = engine.addSystem<UiSystem>(engine);
    engine.addSystem<VisibilitySystem>(engine);
    // After the UI, so that its notices are painted over every canvas.
    engine.addSystem<NoticeOverlay>(engine);
    // Taps and clicks that miss the UI reach the collider under them, as seen by the main camera.
    ui.setWorldPicker([&engine](Vec2 screen) -> GameObject* {
        const Camera* camera = Camera::main(engine);
        const auto* physics = engine.findSystem<Physics2D>();
        if (!camera || !physics) return nullptr;
        Collider2D* collider = physics->overlapPoint(camera->screenToWorldPoint({screen.x, screen.y, camera->nearClipPlane}).xy());
        return collider ? &collider->gameObject() : nullptr;
    });
}

}  // namespace engine
