/*
 * Turns platform kinds into lower-case names and back, the way back comparing against the names
 * the first function gives.
 */
#include "engine/services/App.h"

#include <algorithm>
#include <array>

namespace engine {

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IPhone: return "iphone";
        case PlatformKind::Editor: return "editor";
        case PlatformKind::Desktop: return "desktop";
    }
    // Reached only by a value outside the enum.
    return "android";
}

std::optional<PlatformKind> platformFromName(std::string_view name) {
    // A new kind must be listed here too, or its name is not found.
    constexpr std::array<PlatformKind, 4> platforms = {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Editor,
                                                       PlatformKind::Desktop};
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (PlatformKind kind : platforms) {
        const std::string_view own = platformName(kind);
        // Both ends are passed, so lengths must match too: "Desktop" matches, "desk" does not.
        if (std::equal(name.begin(), name.end(), own.begin(), own.end(), [&](char x, char y) { return lower(x) == lower(y); })) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
