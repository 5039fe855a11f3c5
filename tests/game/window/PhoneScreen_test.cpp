#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "tests/support/BriefingCloseControl.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PushedEventsOnly.h"

using namespace engine;

namespace {

// The whole game drawn into a window of a 20:9 phone's pixels.
class PhoneScreen : public ::testing::Test {
protected:
    static constexpr int width = 2400;
    static constexpr int height = 1080;

    void SetUp() override {
        std::string error;
        SdlWindow::Options options;
        options.width = width;
        options.height = height;
        window = SdlWindow::open(options, error);
        if (!window) GTEST_SKIP() << "no display to open a window on: " << error;
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        if (w != width || h != height) GTEST_SKIP() << "the display cannot hold a " << width << "x" << height << " window";
        // Windows of tests run side by side take the focus from each other, which would pause the mission.
        pushedOnly = std::make_unique<testing_support::PushedEventsOnly>();
        window->keepFrames(true);
        t = std::make_unique<testing_support::GameTestEngine>(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
        (*t)->addSystem<SdlRenderSystem>(**t, *window);
        devices = std::make_unique<SdlInput>(*window);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Window pixels of a game screen point.
    Vec2 toWindow(Vec2 game) const {
        const Vec2 size = window->gameSize();
        return {game.x * width / size.x, game.y * height / size.y};
    }
    Rect toWindow(const Rect& r) const {
        const Vec2 a = toWindow(Vec2{r.x, r.y});
        const Vec2 b = toWindow(Vec2{r.x + r.w, r.y + r.h});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // One frame whose input is whatever SDL's queue holds.
    void frame() {
        t->frameWith([&](Input& in) { devices->poll(in); });
    }
    void pushFinger(Uint32 type, Vec2 windowPoint) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = windowPoint.x / width;
        e.tfinger.y = windowPoint.y / height;
        e.tfinger.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&e);
    }

    // Declared first, so the engine and its drawing system go before the window.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<testing_support::PushedEventsOnly> pushedOnly;
    std::unique_ptr<testing_support::GameTestEngine> t;
    std::unique_ptr<SdlInput> devices;
};

TEST_F(PhoneScreen, ATapOnGoClosesTheBriefingAndTheControlsSitAtTheEdges) {
    (*t)->loadSceneNow("Haukila");
    frame();
    frame();
    EXPECT_EQ(window->gameSize(), (Vec2{1600, 720}));
    ASSERT_EQ((**t).time().timeScale(), 0) << "the briefing is up";

    TouchButton* go = testing_support::briefingCloseControl(**t);
    ASSERT_NE(go, nullptr);
    const Vec2 at = toWindow(go->drawRect().center());
    pushFinger(SDL_FINGERDOWN, at);
    frame();
    pushFinger(SDL_FINGERUP, at);
    frame();
    frame();
    EXPECT_EQ((**t).time().timeScale(), 1) << "the tap at GO's drawn place closed the briefing";

    const Rect stick = toWindow((**t).find("HUD/Pad-Rig/Joystick")->getComponent<TouchJoystick>()->drawRect());
    const Rect fire = toWindow((**t).find("HUD/Pad-Rig/ShootButton")->getComponent<TouchButton>()->drawRect());
    EXPECT_LT(stick.x, 200) << "the joystick sits by the left edge";
    EXPECT_GT(fire.x + fire.w, width - 200) << "the fire button sits by the right edge";

    // The world is drawn right to both edges: no bars.
    std::vector<std::uint32_t> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(window->readPixels(pixels, w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    for (int x : {1, width - 2}) {
        const std::uint32_t rgba = pixels[static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        EXPECT_GT((rgba >> 24) + ((rgba >> 16) & 0xFF) + ((rgba >> 8) & 0xFF), 150u) << "column " << x << " shows the snow, not a bar";
    }
}

// The engine's notice is painted over the game and its HUD, in the real window.
TEST_F(PhoneScreen, ANoticeIsPaintedOverTheGameAtTheTopMiddle) {
    (*t)->loadSceneNow("Haukila");
    frame();
    frame();
    // Inside the plate of a notice long enough to take the plate's whole width, by its top left corner.
    const Vec2 game = window->gameSize();
    const Vec2 probe = toWindow(Vec2{game.x / 2 - 290, 126});
    const auto brightness = [&] {
        std::vector<std::uint32_t> pixels;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(window->readPixels(pixels, w, h));
        const std::uint32_t rgba =
            pixels[static_cast<std::size_t>(probe.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(probe.x)];
        return (rgba >> 24) + ((rgba >> 16) & 0xFF) + ((rgba >> 8) & 0xFF);
    };
    const auto before = brightness();
    (**t).notices().show(
        "progress could not be saved: create 'player-home/.local/share/Snowfront/Snowfront/progress.json.tmp': No "
        "space left on device",
        (**t).time().unscaledTime());
    frame();
    EXPECT_LT(brightness(), 100u) << "no dark plate where the notice goes";
    EXPECT_GT(before, 150u) << "the plate's place was dark before it showed";
}

}  // namespace
