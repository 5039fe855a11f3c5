#include "engine/services/App.h"

namespace engine {

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IPhone: return "iphone";
        case PlatformKind::Editor: return "editor";
        case PlatformKind::Desktop: return "desktop";
    }
    return "android";
}

}  // namespace engine
