/*
 * Checks that a window's size and full-screen flag carry over from one start of a game to the
 * next. The first test works on the store alone; the others play whole games through runWindowed,
 * with a scene holding one component that resizes the window and then quits. The game creates that
 * component from the scene file, so tests give it orders and read its findings through static
 * members. Runs within a test share one data folder, which is how an earlier run's size reaches a
 * later one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlGame.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowPlacement.h"
#include "engine/services/Store.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

TEST(WindowPlacementStore, KeepsAUsableSizeAndRefusesWhatNoWindowCanBe) {
    testing_support::TempFolder folder;
    Store store(folder.path());
    EXPECT_FALSE(WindowPlacement::stored(store)) << "nothing stored yet";
    WindowPlacement{{900, 600}, true}.save(store);
    // A second Store on the same folder shows that the save reached the folder, not just the first
    // object.
    EXPECT_EQ(WindowPlacement::stored(Store(folder.path())), (WindowPlacement{{900, 600}, true})) << "read back by the next start";

    struct Case {
        int width, height;
        bool usable;
    };
    // Both edges are tried: 320 and 16384 pass, 319 and 16385 fail. Only the size keys are
    // rewritten, so the full-screen value saved above stays put and the size alone decides.
    for (Case c : {Case{320, 320, true}, Case{16384, 240 + 80, true}, Case{319, 600, false}, Case{900, 0, false}, Case{-5, 600, false},
                   Case{900, 16385, false}}) {
        store.setInt("windowwidth", c.width);
        store.setInt("windowheight", c.height);
        EXPECT_EQ(WindowPlacement::stored(store).has_value(), c.usable) << c.width << "x" << c.height;
    }
}

// Resizes the window on its second frame and asks to quit on its fourth, as a
// player would; notes the window's size and full screen on its first frame.
class SdlWindowPlayer : public Component {
public:
    // Empty means the run leaves the window's size alone.
    static inline std::optional<Vec2> resizeTo;
    static inline Vec2 openedAt;
    static inline bool openedFullscreen = false;

    void update() override {
        SdlWindow& window = SdlWindow::current();
        switch (++frames_) {
            case 1:
                openedAt = window.windowSize();
                openedFullscreen = window.fullscreen();
                break;
            case 2:
                if (resizeTo) window.resize(*resizeTo);
                break;
            // Frame 3 does nothing, which leaves a whole frame between the resize and the quit.
            case 4: engine().quit(); break;
            default: break;
        }
    }
    static void describe(Fields<SdlWindowPlayer>&) {}

private:
    int frames_ = 0;
};

class WindowPlacementRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The probe window is a temporary, closed again before runWindowed opens its own.
        if (!sdl_test::openTestWindow(error)) GTEST_SKIP() << "no display to open a window on: " << error;
        registerRenderComponents();
        // This name must match the "type" in the scene below.
        Registry::global().add<SdlWindowPlayer>("SdlWindowPlayer");
        options.contentDir = testing_support::TestEngine::defaultContentDir();
        options.dataDir = folder.path() / "data";
        options.platform = PlatformKind::Desktop;
        options.scene = (folder.path() / "Player.json").string();
        // The unnamed stream closes at the end of the statement, so the scene is fully written
        // before a run loads it.
        std::ofstream(options.scene) << R"({"format": "snowfront-scene", "version": 1, "objects": [
            {"name": "Player", "components": [{"type": "SdlWindowPlayer"}]}]})";
        // Statics outlive the fixture, so an earlier test's size is cleared here.
        SdlWindowPlayer::resizeTo.reset();
    }

    // A failed ASSERT_EQ leaves only this helper; the calling test carries on.
    void run() {
        testing_support::PushedEventsOnly pushedOnly;
        ASSERT_EQ(runWindowed(options, [](Engine& e) { e.addSystem<SdlRenderSystem>(e, SdlWindow::current()); }).end, RunEnd::Normal);
    }

    testing_support::TempFolder folder;
    WindowedOptions options;
};

TEST_F(WindowPlacementRun, TheNextStartOpensTheWindowAsThePlayerLeftIt) {
    SdlWindowPlayer::resizeTo = Vec2{900, 600};
    run();
    EXPECT_EQ(SdlWindowPlayer::openedAt, WindowedOptions::defaultScreen) << "the first start opens at the default size";

    SdlWindowPlayer::resizeTo.reset();
    run();
    EXPECT_EQ(SdlWindowPlayer::openedAt, (Vec2{900, 600}));
    EXPECT_FALSE(SdlWindowPlayer::openedFullscreen);

    options.screen = Vec2{1000, 700};
    run();
    EXPECT_EQ(SdlWindowPlayer::openedAt, (Vec2{1000, 700})) << "the command line's size wins";
    options.screen.reset();
    run();
    EXPECT_EQ(SdlWindowPlayer::openedAt, (Vec2{900, 600})) << "and is not kept for the next start";
}

TEST_F(WindowPlacementRun, RunsThatCountFramesOrPlayOnAPhoneKeepNothing) {
    SdlWindowPlayer::resizeTo = Vec2{900, 600};
    // Six frames outlast the quit on the fourth, so the resize does happen and the frame count
    // alone must prevent the save.
    options.frames = 6;
    run();
    options.frames.reset();
    options.platform = PlatformKind::Android;
    run();
    // One look at the end covers both runs, as they share the data folder.
    EXPECT_FALSE(WindowPlacement::stored(Store(options.dataDir)));
}

}  // namespace
