#include "engine/sdl/DevicePlatform.h"

#include <SDL.h>

#include <string_view>

namespace engine {

PlatformKind devicePlatform() {
    const std::string_view name = SDL_GetPlatform();
    if (name == "Android") return PlatformKind::Android;
    if (name == "iOS") return PlatformKind::IPhone;
    return PlatformKind::Desktop;
}

}  // namespace engine
