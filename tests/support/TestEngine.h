#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// An engine over the test fixtures' content (tests/data/content unless
// another folder is given), stepped by hand at a fixed frame duration.
class TestEngine {
public:
    explicit TestEngine(engine::PlatformKind platform = engine::PlatformKind::Android,
                        std::filesystem::path contentDir = defaultContentDir());
    static std::filesystem::path defaultContentDir();

    engine::Engine& operator*() { return engine_; }
    engine::Engine* operator->() { return &engine_; }
    engine::Scene& scene() { return engine_.scene(); }

    void frames(int n, double dt = 1.0 / 60.0);
    // One frame whose input phase applies `events` (key presses, touches, ...).
    void frameWith(const std::function<void(engine::Input&)>& events, double dt = 1.0 / 60.0);
    void press(engine::Key key) {
        frameWith([key](engine::Input& in) { in.pressKey(key); });
    }
    void release(engine::Key key) {
        frameWith([key](engine::Input& in) { in.releaseKey(key); });
    }
    // A key pressed and released within one frame.
    void tap(engine::Key key) {
        frameWith([key](engine::Input& in) {
            in.pressKey(key);
            in.releaseKey(key);
        });
    }
    // Whole frames of `dt` until `s` more seconds of unscaled time have passed.
    void seconds(double s, double dt = 1.0 / 60.0);

private:
    TempFolder data_;
    engine::Engine engine_;
};

}  // namespace testing_support
