#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/sdl/SdlGame.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace sdl_test;

namespace {

// Loads another scene on its second frame.
class SdlGameSceneSwitch : public Component {
public:
    std::string scene;
    void update() override {
        if (++frames_ == 2) engine().loadScene(scene);
    }
    static void describe(Fields<SdlGameSceneSwitch>& f) { f("scene", &SdlGameSceneSwitch::scene); }

private:
    int frames_ = 0;
};

void installTestSystems(Engine& e) {
    e.addSystem<VisibilitySystem>(e);
    e.addSystem<SdlRenderSystem>(e, SdlWindow::current());
}

class SdlGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!openTestWindow(error)) GTEST_SKIP() << "no display to open a window on: " << error;
        registerRenderComponents();
        Registry::global().add<SdlGameSceneSwitch>("SdlGameSceneSwitch");
        options.contentDir = testing_support::TestEngine::defaultContentDir();
        options.dataDir = folder.path() / "data";
        options.screenshot = folder.path() / "shot.png";
        options.frames = 5;
    }

    // The saved screenshot, in game pixels.
    Frame screenshot() const {
        Frame f;
        SDL_Surface* loaded = IMG_Load(options.screenshot.string().c_str());
        if (!loaded) {
            ADD_FAILURE() << "no screenshot: " << IMG_GetError();
            return f;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        f.width = rgba->w;
        f.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
            f.pixels.insert(f.pixels.end(), row, row + rgba->w);
        }
        SDL_FreeSurface(rgba);
        return f;
    }

    // Pixels much lighter than the error screen's dark background: its text.
    static int lightPixels(const Frame& f, Rect area) {
        int n = 0;
        for (float y = area.y; y < area.y + area.h; y += 1) {
            for (float x = area.x; x < area.x + area.w; x += 1) {
                const Rgb c = f.at(x, y);
                n += c.r + c.g + c.b > 450 ? 1 : 0;
            }
        }
        return n;
    }

    testing_support::TempFolder folder;
    WindowedOptions options;
};

TEST_F(SdlGame, PlaysTheSceneForTheGivenFramesAndSavesTheLastOne) {
    options.scene = "SpriteSquare";
    EXPECT_EQ(runWindowed(options, installTestSystems), 0);
    const Frame f = screenshot();
    ASSERT_EQ(f.width, 1280);
    EXPECT_TRUE(looksLike(f.at(640, 360), red));
    EXPECT_TRUE(looksLike(f.at(100, 100), blue));
}

struct BrokenCase {
    const char* what;
    const char* scene;
    const char* mentioned;  // a part of the message
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class SdlGameBroken : public SdlGame, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SdlGameBroken, ABrokenContentFileIsShownInsteadOfTheGame) {
    const BrokenCase& c = GetParam();
    options.scene = c.scene;
    options.frames = 4;
    LogCapture log;
    EXPECT_EQ(runWindowed(options, installTestSystems), 2) << c.what;
    EXPECT_GE(errorsMentioning(log, c.mentioned), 1) << c.what;
    const Frame f = screenshot();
    ASSERT_EQ(f.width, 1280);
    EXPECT_TRUE(looksLike(f.at(640, 3), {217, 56, 51})) << "the error screen's red bar";
    EXPECT_GT(lightPixels(f, {56, 130, 600, 40}), 100) << "the message's first line";
    EXPECT_FALSE(looksLike(f.at(640, 360), red)) << "no game behind it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlGameBroken,
                         ::testing::Values(BrokenCase{"the first scene", "BrokenSprite", "BrokenSprite.json"},
                                           BrokenCase{"a scene loaded later", "SwitchToBroken", "BrokenSprite.json"},
                                           BrokenCase{"no such scene", "NoSuchScene", "NoSuchScene"}));

TEST_F(SdlGame, ABrokenProjectFileIsShownToo) {
    const auto content = folder.path() / "content";
    std::filesystem::create_directories(content);
    std::ofstream(content / "project.json") << R"({"format": "snowfront-project", "version": 1, "firstScene": 7})";
    options.contentDir = content;
    EXPECT_EQ(runWindowed(options, installTestSystems), 2);
    EXPECT_GT(lightPixels(screenshot(), {56, 130, 600, 40}), 100);
}

TEST(WindowedOptions, ReadsTheCommandLine) {
    const char* args[] = {"--scene", "Haukila", "--fullscreen", "--editor", "--data-dir", "saves", "--content", "c",
                          "--screenshot", "s.png", "--frames", "30", "--seed", "9"};
    std::string error;
    auto o = parseWindowedArguments(static_cast<int>(std::size(args)), args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Haukila");
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->editor);
    EXPECT_EQ(o->dataDir, "saves");
    EXPECT_EQ(o->contentDir, "c");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->seed, 9u);

    auto defaults = parseWindowedArguments(0, args, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->fullscreen);
    EXPECT_FALSE(defaults->frames);
    EXPECT_EQ(defaults->contentDir, "content");
}

TEST(WindowedOptions, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {{{"--frames"}, "--frames needs a value"},
                          {{"--frames", "-1"}, "--frames needs a whole number >= 0, not '-1'"},
                          {{"--seed", "x"}, "--seed needs a whole number >= 0, not 'x'"},
                          {{"--trace", "t.jsonl"}, "unknown option '--trace'"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseWindowedArguments(static_cast<int>(c.args.size()), c.args.data(), error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
