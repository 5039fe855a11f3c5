#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/WindowControl.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Screen;

// The game's window and its renderer. Everything is drawn in game screen
// pixels: a screen of the window's own shape that holds the designed
// 1280x720 (Screen::fit), which SDL scales to the window, so no shape gets
// bars. One window is open at a time.
class SdlWindow : public WindowControl {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Snowfront";
    };

    // Null, with the reason in `error`, when there is no display to open it on.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
    // The open window; the drawing system is made for it. Throws GameError when
    // none is open.
    static SdlWindow& current();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether presenting waits for the display; without it the game loop paces
    // itself.
    bool hasVsync() const { return vsync_; }

    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    // The size out of full screen, in window units, kept on the screen it is on.
    void resize(Vec2 size);
    // F11 and Alt+Enter toggle full screen; returns whether the event was one of
    // those.
    bool handleWindowKeys(const SDL_Event& event);

    // Drawable pixels per game screen pixel: what sprites and text are rasterised
    // for.
    float pixelDensity() const;
    Vec2 windowSize() const;
    // The game screen's size in game pixels, as drawn now.
    Vec2 gameSize() const { return gameSize_; }
    // Follows the window's current shape: the game screen takes the window's
    // aspect, and `screen` its size. Its safe area is the whole window less the
    // insets a platform layer set (SDL 2 tells of no notches, and a desktop
    // window is kept clear of the system's bars by the system). Cheap when
    // nothing changed.
    void fitScreen(Screen& screen);
    // What notches, rounded corners and system bars cover at each edge, in
    // window units (as windowSize()); the next fitScreen keeps the safe area
    // clear of it.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };
    void setSafeInsets(const Insets& insets) { insets_ = insets; }

    void clear(Color color);
    // Shows the frame, keeping a copy of it first when frames are kept.
    void present();
    // Keeping frames costs a read-back per frame; tests and screenshots turn it
    // on.
    void keepFrames(bool on) { keepFrames_ = on; }
    // The last kept frame (the game screen fills the window), in drawable pixels, one
    // 0xRRGGBBAA value per pixel, rows top to bottom. False when none was kept.
    bool readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const;
    // PNG for a .png path, else BMP.
    bool saveScreenshot(const std::filesystem::path& path) const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
    void keepFrame();
    // Sets the renderer's logical size to the game screen for the window's
    // present shape.
    void fitGameSize();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    Vec2 gameSize_;
    mutable float density_ = 1;  // the last pixelDensity measured on the window
    Insets insets_;
    bool keepFrames_ = false;
    std::vector<std::uint32_t> frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

}  // namespace engine
