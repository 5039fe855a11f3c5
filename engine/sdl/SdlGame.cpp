#include "engine/sdl/SdlGame.h"

#include <memory>

#include "engine/sdl/WindowedRun.h"

namespace engine {

int runWindowed(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems) {
    int status = 0;
    const std::unique_ptr<WindowedRun> run = WindowedRun::start(options, installSystems, {}, status);
    if (!run) return status;
    while (run->step()) {
        run->pace();
        // After the frame that took the focus loss, so that the game has paused.
        run->sleepWhileAway();
    }
    return run->finish();
}

}  // namespace engine
