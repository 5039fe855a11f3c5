#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/sdl/SdlColor.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

SdlWindow* openWindow = nullptr;

void setHints() {
    // A touch must never also arrive as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back key comes to the game (as Escape) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// Mesa's software GL starts a rasteriser thread for every core. A 2D frame
// keeps eight busy at most, and each one more costs CPU in waking and waiting
// every frame: at 15 threads a fifth of the frame's CPU, with no frame drawn
// sooner. Read when the GL starts, so before the window; GPU drivers ignore
// it, and the user's own setting wins.
void capSoftwareGlThreads() {
    constexpr int mostRasteriserThreads = 8;
    if (SDL_GetCPUCount() > mostRasteriserThreads) SDL_setenv("LP_NUM_THREADS", std::to_string(mostRasteriserThreads).c_str(), 0);
}

bool asksForSoftware() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    // Where it can, SDL shows a software renderer's frame through a texture of
    // an accelerated renderer: on a machine whose GL is itself software that is
    // a second full-screen draw, on a dozen threads, every frame. Straight to
    // the window system it is a copy. The user's SDL_FRAMEBUFFER_ACCELERATION
    // still wins over this.
    const char* kept = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const std::string before = kept ? kept : "";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, kept ? before.c_str() : nullptr);
    // A window system without a framebuffer of its own (Wayland) shows it only through the texture.
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    if (asksForSoftware()) return createSoftwareRenderer(window);
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
    Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return createSoftwareRenderer(window);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
    if (openWindow) {
        error = "a window is already open";
        return nullptr;
    }
    setHints();
    capSoftwareGlThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") Log::warning("no display found: the window is drawn off screen");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0));
}

SdlWindow& SdlWindow::current() {
    if (!openWindow) throw GameError("no window is open");
    return *openWindow;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync) : window_(window), renderer_(renderer), vsync_(vsync) {
    openWindow = this;
    fitGameSize();
}

void SdlWindow::fitGameSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 fitted = Screen::fit({static_cast<float>(w), static_cast<float>(h)});
    if (fitted == gameSize_) return;
    gameSize_ = fitted;
    // The game screen has the window's shape, so SDL's scaling leaves at most a
    // pixel of border.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(fitted.x), static_cast<int>(fitted.y));
}

void SdlWindow::fitScreen(Screen& screen) {
    fitGameSize();
    if (screen.size() != gameSize_) screen.setSize(gameSize_);
    const Vec2 window = windowSize();
    if (!(window.x > 0 && window.y > 0)) return;
    // Game pixels per window unit; the game screen has the window's shape.
    const float scale = gameSize_.x / window.x;
    const Rect safe{insets_.left * scale, insets_.top * scale, gameSize_.x - (insets_.left + insets_.right) * scale,
                    gameSize_.y - (insets_.top + insets_.bottom) * scale};
    if (screen.safeArea() != safe) screen.setSafeArea(safe);
}

SdlWindow::~SdlWindow() {
    openWindow = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Nothing else of SDL is in use: let it free its remaining state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("cannot change to full screen: ") + SDL_GetError());
    }
}

void SdlWindow::resize(Vec2 size) {
    SDL_SetWindowSize(window_, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlWindow::handleWindowKeys(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool toggle = key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
    if (!toggle) return false;
    if (!event.key.repeat) setFullscreen(!fullscreen());
    return true;
}

float SdlWindow::pixelDensity() const {
    // While a texture is the target SDL gives its size as the output's: the window's as last seen then.
    if (SDL_GetRenderTarget(renderer_)) return density_;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const float density = std::min(static_cast<float>(w) / gameSize_.x, static_cast<float>(h) / gameSize_.y);
    density_ = density > 0 ? density : 1;
    return density_;
}

Vec2 SdlWindow::windowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::present() {
    if (keepFrames_) keepFrame();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::keepFrame() {
    // The whole drawable, which the game screen fills: read with the logical size
    // switched off, since a scaled viewport's pixel size is rounded one way by SDL
    // and could be another way here, and the buffer must fit what SDL writes.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    frame_.resize(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)));
    const bool read = w > 0 && h > 0 && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, frame_.data(), w * 4) == 0;
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(gameSize_.x), static_cast<int>(gameSize_.y));
    if (!read) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        frameWidth_ = frameHeight_ = 0;
        return;
    }
    frameWidth_ = w;
    frameHeight_ = h;
}

bool SdlWindow::readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const {
    if (frameWidth_ == 0) return false;
    rgba = frame_;
    width = frameWidth_;
    height = frameHeight_;
    return true;
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& path) const {
    if (frameWidth_ == 0) {
        Log::error("no frame to save as " + path.string() + " (frames are not being kept)");
        return false;
    }
    // The surface only borrows the pixels; SDL does not write through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame_.data()), frameWidth_, frameHeight_, 32,
                                                              frameWidth_ * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::error(std::string("cannot save ") + path.string() + ": " + SDL_GetError());
        return false;
    }
    const std::string file = path.string();
    const bool png = path.extension() == ".png" || path.extension() == ".PNG";
    const int status = png ? IMG_SavePNG(surface, file.c_str()) : SDL_SaveBMP(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (status != 0) Log::error("cannot save " + file + ": " + SDL_GetError());
    return status == 0;
}

}  // namespace engine
