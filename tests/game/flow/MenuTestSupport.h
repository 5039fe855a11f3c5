#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioEvents.h"
#include "engine/services/Store.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameTestEngine.h"

namespace menu_testing {

// A fixture scene of tests/data, for an engine over the game's own content
// (so that the scene can place the game's real templates).
inline std::string fixture(const std::string& name) { return std::string(SNOWFRONT_TEST_DATA) + "/content/scenes/" + name + ".json"; }

// An engine over the game's content folder.
class GameContentEngine : public testing_support::GameTestEngine {
public:
    explicit GameContentEngine(engine::PlatformKind platform = engine::PlatformKind::Android)
        : GameTestEngine(platform, SNOWFRONT_CONTENT_DIR) {}
};

// The middle of an object's rect on the screen.
inline engine::Vec2 centreOf(const engine::GameObject& object) {
    if (const auto* g = object.getComponent<engine::Graphic>()) return g->hitRect().center();
    return engine::RectTransform::rectOf(object).center();
}

// A finger down on the object in one frame and up in the next, as a player taps.
inline void tap(testing_support::TestEngine& t, const engine::GameObject& object) {
    const engine::Vec2 at = centreOf(object);
    t.frameWith([at](engine::Input& in) { in.touchDown(1, at); });
    t.frameWith([at](engine::Input& in) { in.touchUp(1, at); });
}

// Counts the menu clicks and the game-music plays of the menu fixtures, which
// tell the two apart by their volume (0.5 and 0.8).
class SoundLog {
public:
    SoundLog() {
        id_ = engine::AudioEvents::addListener([this](const engine::AudioEvent& e) {
            if (e.op == "play" && e.volume > 0.45f && e.volume < 0.55f) ++clicks;
            if (e.op == "play" && e.volume > 0.75f) ++musicStarts;
            if (e.op == "stop" && e.volume > 0.75f) ++musicStops;
        });
    }
    ~SoundLog() { engine::AudioEvents::removeListener(id_); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;
    void clear() { clicks = musicStarts = musicStops = 0; }

    int clicks = 0;
    int musicStarts = 0;
    int musicStops = 0;

private:
    int id_ = 0;
};

}  // namespace menu_testing
