#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "tests/support/PushedEventsOnly.h"
#include "tests/support/TestEngine.h"

namespace sdl_test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }
};

inline Rgb rgbOf(std::uint32_t rgba) {
    return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF), static_cast<int>((rgba >> 8) & 0xFF)};
}

// Within a few steps per channel: scaling and blending round differently on
// each renderer.
inline ::testing::AssertionResult looksLike(Rgb actual, Rgb expected, int tolerance = 6) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found " << actual << ", expected " << expected;
}

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb magenta{255, 0, 255};

// Error lines that mention `part` (a file name, say).
inline long errorsMentioning(const engine::LogCapture& log, const std::string& part) {
    return std::count_if(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos;
    });
}

// A frame read back from the window, looked up in game screen pixels.
struct Frame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    engine::Vec2 game = engine::Screen::designSize;  // the game screen the frame shows

    Rgb at(float gameX, float gameY) const {
        const int x = static_cast<int>(gameX * static_cast<float>(width) / game.x);
        const int y = static_cast<int>(gameY * static_cast<float>(height) / game.y);
        return rgbOf(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
    }
};

// A window for a test, or null (with the reason) when there is no display.
inline std::unique_ptr<engine::SdlWindow> openTestWindow(std::string& error) { return engine::SdlWindow::open({}, error); }

// A window and an engine over the test content that draws into it, with the
// visibility and drawing systems installed. Skips without a display.
class SdlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = openTestWindow(error);
        if (!window) GTEST_SKIP() << "no display to open a window on: " << error;
        window->keepFrames(true);
        engine::registerRenderComponents();
        t = std::make_unique<testing_support::TestEngine>(engine::PlatformKind::Desktop);
        (*t)->addSystem<engine::VisibilitySystem>(**t);
        render = &(*t)->addSystem<engine::SdlRenderSystem>(**t, *window);
    }

    // The scene's camera looks at the origin and fills the screen with blue; 72
    // pixels per unit.
    engine::Camera* camera() {
        engine::GameObject* o = t->scene().createObject("Camera");
        o->setTag("MainCamera");
        o->transform().setPosition({0, 0, -10});
        auto* c = o->addComponent<engine::Camera>();
        c->orthographicSize = 5;
        c->backgroundColor = {0, 0, 1, 1};
        return c;
    }

    engine::SpriteRenderer* sprite(const std::string& name, engine::Vec3 position, engine::Vec2 size = {2, 2}) {
        engine::GameObject* o = t->scene().createObject(name);
        o->transform().setPosition(position);
        auto* r = o->addComponent<engine::SpriteRenderer>();
        r->sprite = name;
        r->size = size;
        return r;
    }

    Frame frame() {
        t->frames(1);
        Frame f;
        EXPECT_TRUE(render->readPixels(f.pixels, f.width, f.height));
        f.game = window->gameSize();
        return f;
    }

    // Declared first, so the engine and its drawing system go before the window.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<testing_support::TestEngine> t;
    engine::SdlRenderSystem* render = nullptr;
};

}  // namespace sdl_test
