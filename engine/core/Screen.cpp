/*
 * Derives the game screen's size from a device's shape and keeps the safe area inside it. fit and
 * parseSize only compute a size; setSize puts one in force and resets the safe area, so
 * setSafeArea has to be called after it.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Screen::setSize(Vec2 size) {
    // The comparison is negated so that NaN fails it too; infinity would pass it and needs its own
    // test.
    if (!(size.x >= 1 && size.y >= 1) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    size_ = size;
    safeArea_ = rect();
}

void Screen::setSafeArea(const Rect& area) {
    const float x0 = std::clamp(area.x, 0.0f, size_.x);
    const float y0 = std::clamp(area.y, 0.0f, size_.y);
    // Clamps the far edge, not the width: x -10 with width 100 ends at 90 and leaves width 90. The
    // lower bound x0 keeps the width from going negative.
    const float x1 = std::clamp(area.x + area.w, x0, size_.x);
    const float y1 = std::clamp(area.y + area.h, y0, size_.y);
    safeArea_ = {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Screen::fit(Vec2 deviceSize) {
    if (!(deviceSize.x > 0 && deviceSize.y > 0) || !std::isfinite(deviceSize.x) || !std::isfinite(deviceSize.y)) return designSize;
    // 2400x1080 has aspect 2.22, above the design's 1.78, and gives 1600x720; 1080x2400 gives
    // 1280x2844.
    const float aspect = deviceSize.x / deviceSize.y;
    // Whole pixels: the renderer's logical size is in whole pixels too.
    if (aspect >= designSize.x / designSize.y) return {std::round(designSize.y * aspect), designSize.y};
    return {designSize.x, std::round(designSize.x / aspect)};
}

std::optional<Vec2> Screen::parseSize(std::string_view text) {
    constexpr int largest = 16384;
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto whole = [&](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops at the first character it cannot use, so the end test is what refuses
        // "720px".
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= largest;
    };
    int w = 0;
    int h = 0;
    if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

const Screen& Screen::of(const GameObject& object) {
    static const Screen designed;
    const Scene* scene = object.scene();
    return scene ? scene->screen() : designed;
}

}  // namespace engine
