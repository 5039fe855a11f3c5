#include "engine/sdl/SdlGame.h"

#include <memory>

#include "engine/sdl/WindowedRun.h"

namespace engine {

RunOutcome runWindowed(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                       const InputDriver::Factory& autopilot) {
    RunOutcome refusal;
    const std::unique_ptr<WindowedRun> run = WindowedRun::start(options, installSystems, autopilot, {}, refusal);
    if (!run) return refusal;
    while (run->step()) {
        run->pace();
        // After the frame that took the focus loss, so that the game has paused.
        run->sleepWhileAway();
    }
    return run->finish();
}

}  // namespace engine
