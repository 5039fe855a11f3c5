#include "app/Systems.h"

#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

void registerAllComponents() {
    engine::registerEngineComponents();
    game::registerGame();
}

void installSystems(engine::Engine& engine, bool windowed) {
    // A window plays sound on the device; a headless run mixes into the loopback device.
    engine::installCoreSystems(engine, windowed);
    // Drawing goes last: it shows what every system before it did this frame
    // and paints their overlays.
    if (windowed) engine.addSystem<engine::SdlRenderSystem>(engine, engine::SdlWindow::current());
}
