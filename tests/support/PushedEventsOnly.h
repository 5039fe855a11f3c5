#pragma once
#include <SDL.h>

namespace testing_support {

// While it lives, the display server's own focus, visibility and pointer-move
// events for the window are dropped, so that only those a test pushes (to
// window 0) arrive: the windows of tests run side by side take the focus from
// each other, and the pointer crosses them as they open. SDL
// forgets the filter when it shuts down, so make this after opening a window,
// or just before runWindowed opens one.
class PushedEventsOnly {
public:
    PushedEventsOnly() { SDL_SetEventFilter(&PushedEventsOnly::keep, nullptr); }
    ~PushedEventsOnly() { SDL_SetEventFilter(nullptr, nullptr); }
    PushedEventsOnly(const PushedEventsOnly&) = delete;
    PushedEventsOnly& operator=(const PushedEventsOnly&) = delete;

private:
    static int keep(void*, SDL_Event* e) {
        if (e->type == SDL_MOUSEMOTION) return e->motion.windowID == 0 ? 1 : 0;
        if (e->type != SDL_WINDOWEVENT || e->window.windowID == 0) return 1;
        switch (e->window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_TAKE_FOCUS:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_SHOWN: return 0;
            default: return 1;  // size changes still reach the renderer
        }
    }
};

}  // namespace testing_support
