#pragma once
#include "engine/audio/AudioEvents.h"

namespace menu_testing {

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
