#pragma once
#include "engine/sdl/SdlWindow.h"

namespace engine {

// What the game asks of the web page it runs in (the browser build only).
namespace WebPage {

// The main pointer is a finger (CSS `pointer: coarse`): a phone or a tablet.
bool coarsePointer();
// An iPhone or iPad's browser, rather than another phone's.
bool appleDevice();
// What notches, rounded corners and system bars cover at each edge, in CSS
// pixels (the page's `env(safe-area-inset-*)`).
SdlWindow::Insets safeInsets();
// Pushes the in-memory preference folder on to the browser's lasting storage.
void flushStorage();
// The first frame is on the canvas: the page drops its loading screen.
void firstFrameShown();
// The game could not start: the page shows why, with what the game printed.
void showFailure(int status);

}  // namespace WebPage

}  // namespace engine
