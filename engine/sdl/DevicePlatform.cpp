#include "engine/sdl/DevicePlatform.h"

#include <SDL.h>

#include <string_view>

#ifdef __EMSCRIPTEN__
#include "engine/sdl/web/WebPage.h"
#endif

namespace engine {

PlatformKind devicePlatform() {
#ifdef __EMSCRIPTEN__
    // A browser tells no device, only how the page is pointed at.
    if (!WebPage::coarsePointer()) return PlatformKind::Desktop;
    return WebPage::appleDevice() ? PlatformKind::IPhone : PlatformKind::Android;
#else
    const std::string_view name = SDL_GetPlatform();
    if (name == "Android") return PlatformKind::Android;
    if (name == "iOS") return PlatformKind::IPhone;
    return PlatformKind::Desktop;
#endif
}

}  // namespace engine
