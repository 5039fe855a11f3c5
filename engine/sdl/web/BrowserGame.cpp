#include "engine/sdl/web/BrowserGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowedRun.h"
#include "engine/sdl/web/WebPage.h"

namespace engine {
namespace {

struct Page {
    std::unique_ptr<WindowedRun> run;
    bool shown = false;  // the first frame is on the canvas
};

void frame(void* data) {
    Page& page = *static_cast<Page*>(data);
    page.run->window().setSafeInsets(WebPage::safeInsets());
    if (!page.run->step()) {
        // Only a content error's screen ends, on Escape: what it shows stays.
        emscripten_cancel_main_loop();
        return;
    }
    if (!page.shown) {
        page.shown = true;
        WebPage::firstFrameShown();
    }
}

// The browser calls no frame of a hidden page: the game must pause and fall
// silent now, in a frame of its own, not when the page is back.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    WindowedRun& run = *static_cast<Page*>(data)->run;
    if (event->hidden) {
        run.loseFocusNow();
    } else {
        run.gainFocusNextFrame();
    }
    return EM_FALSE;
}

}  // namespace

RunOutcome runInBrowser(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                        const InputDriver::Factory& autopilot) {
    RunOutcome refusal;
    WindowedRun::Platform platform{.canQuit = false, .afterStoreSave = WebPage::flushStorage, .ownWindow = false};
    std::unique_ptr<WindowedRun> run = WindowedRun::start(options, installSystems, autopilot, platform, refusal);
    if (!run) return refusal;
    // The page outlives main(): the browser goes on calling frames after it returns.
    auto* page = new Page{std::move(run)};
    emscripten_set_visibilitychange_callback(page, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(frame, page, 0, EM_TRUE);
    return {};
}

}  // namespace engine
