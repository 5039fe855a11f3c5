#include "engine/sdl/web/WebPage.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(int, pageCoarsePointer, (), {
    return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

EM_JS(int, pageAppleDevice, (), {
    const agent = navigator.userAgent || "";
    // iPadOS asks for desktop pages as a Mac, but has fingers.
    return /iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1) ? 1 : 0;
});

// The page keeps an element padded by env(safe-area-inset-*); side 0 left, 1 top, 2 right, 3 bottom.
EM_JS(double, pageSafeInset, (int side), {
    const probe = document.getElementById("safe-area");
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
    return parseFloat(value) || 0;
});

EM_JS(void, pageFlushStorage, (), {
    if (Module.flushStorage) Module.flushStorage();
});

EM_JS(void, pageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, pageFailed, (int status), {
    if (Module.onFailure) Module.onFailure(status);
});
// clang-format on

}  // namespace

namespace WebPage {

bool coarsePointer() { return pageCoarsePointer() != 0; }
bool appleDevice() { return pageAppleDevice() != 0; }

SdlWindow::Insets safeInsets() {
    return {static_cast<float>(pageSafeInset(0)), static_cast<float>(pageSafeInset(1)), static_cast<float>(pageSafeInset(2)),
            static_cast<float>(pageSafeInset(3))};
}

void flushStorage() { pageFlushStorage(); }
void firstFrameShown() { pageFirstFrame(); }
void showFailure(int status) { pageFailed(status); }

}  // namespace WebPage

}  // namespace engine
