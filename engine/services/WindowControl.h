#pragma once

namespace engine {

// What the game's settings may ask of a desktop window. Headless runs, phones
// and a browser's page have none: the screen is all theirs already.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
};

}  // namespace engine
