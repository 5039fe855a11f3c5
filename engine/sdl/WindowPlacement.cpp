/*
 * Saves the window's size and full screen state as three integers in the store and reads them
 * back, checking the range on reading only.
 */
#include "engine/sdl/WindowPlacement.h"

#include "engine/services/Store.h"

namespace engine {

namespace {
constexpr const char* widthKey = "windowwidth";
constexpr const char* heightKey = "windowheight";
constexpr const char* fullscreenKey = "windowfullscreen";

bool usable(int side) { return side >= WindowPlacement::minSide && side <= WindowPlacement::maxSide; }

void write(Store& store, const char* key, int value) {
    // The hasKey test matters for a value of 0: getInt's default would match it, and a first save
    // of a windowed state would write nothing.
    if (!store.hasKey(key) || store.getInt(key, 0) != value) store.setInt(key, value);
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::stored(const Store& store) {
    const int w = store.getInt(widthKey, 0);
    const int h = store.getInt(heightKey, 0);
    // A missing key reads as 0, below minSide, so one absent side rejects the pair.
    if (!usable(w) || !usable(h)) return std::nullopt;
    return WindowPlacement{{static_cast<float>(w), static_cast<float>(h)}, store.getInt(fullscreenKey, 0) == 1};
}

void WindowPlacement::save(Store& store) const {
    write(store, widthKey, static_cast<int>(size.x));
    write(store, heightKey, static_cast<int>(size.y));
    write(store, fullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace engine
