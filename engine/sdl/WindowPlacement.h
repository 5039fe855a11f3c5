#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Store;

// How the player left the desktop window: its size out of full screen and
// whether it was full screen. Kept in the store, so the next start opens the
// window the same way.
struct WindowPlacement {
    static constexpr int minSide = 320;
    static constexpr int maxSide = 16384;

    Vec2 size;
    bool fullscreen = false;

    // None when nothing usable is stored (never saved, or a side out of range).
    static std::optional<WindowPlacement> stored(const Store& store);
    // Writes only what differs from the store, so an unchanged window costs no write.
    void save(Store& store) const;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace engine
