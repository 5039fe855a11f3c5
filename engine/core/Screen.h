#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The game screen every camera view and canvas is laid out on, in game
// pixels (origin top left, y down). The game is designed on 1280x720; a
// device of another shape gets a screen of its own shape that still holds the
// designed one, so nothing is letterboxed: wider screens add width, narrower
// ones add height, and a game pixel stays the same size on the display.
class Screen {
public:
    static constexpr Vec2 designSize{1280, 720};

    Vec2 size() const { return size_; }
    Rect rect() const { return {0, 0, size_.x, size_.y}; }
    // The part that no notch, rounded corner or system bar covers; the whole
    // screen unless the device says otherwise.
    Rect safeArea() const { return safeArea_; }
    bool portrait() const { return size_.y > size_.x; }

    // Resets the safe area to the whole screen. A size below 1 pixel on either
    // axis is refused (kept as it was).
    void setSize(Vec2 size);
    // Clipped to the screen.
    void setSafeArea(const Rect& area);

    // The game screen for a device of that shape (any unit): the designed height
    // on screens wider than the design, the designed width on narrower ones. A
    // degenerate shape gets the designed screen.
    static Vec2 fit(Vec2 deviceSize);
    // "WxH" in whole pixels, each from 1 to 16384 ("2400x1080"); none for
    // anything else.
    static std::optional<Vec2> parseSize(std::string_view text);
    // The screen of the engine the object belongs to; the designed screen for an
    // object outside any scene.
    static const Screen& of(const GameObject& object);

private:
    Vec2 size_ = designSize;
    Rect safeArea_{0, 0, designSize.x, designSize.y};
};

}  // namespace engine
