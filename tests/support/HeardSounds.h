/*
 * Listens to the engine's audio events and keeps the clip name and game time of each play, so a
 * test can ask how often and when a sound was started. Lookups by sound id compare clip names with
 * the id's enum name, so they find only clips named after their ids.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioEvents.h"
#include "engine/core/EnumTable.h"
#include "engine/runtime/Engine.h"
#include "game/core/EnumAudioId.h"

namespace testing_support {

// The clips played while it lives, in order, with the game time of each.
class HeardSounds {
public:
    HeardSounds()
        : listener_(engine::AudioEvents::addListener([this](const engine::AudioEvent& e) {
              if (e.op != "play") return;
              clips_.push_back(e.clip);
              // With no current engine there is no clock to read, and the play is stamped 0.
              times_.push_back(engine::Engine::current() ? engine::Engine::current()->time().time() : 0.0);
          })) {}
    ~HeardSounds() { engine::AudioEvents::removeListener(listener_); }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    int count(game::EnumAudioId id) const { return static_cast<int>(times(id).size()); }
    // When each play of the sound came, in game seconds.
    std::vector<double> times(game::EnumAudioId id) const {
        const std::string name = engine::enumName(id);
        std::vector<double> at;
        for (std::size_t i = 0; i < clips_.size(); ++i) {
            if (clips_[i] == name) at.push_back(times_[i]);
        }
        return at;
    }
    const std::vector<std::string>& clips() const { return clips_; }
    void clear() {
        // Both lists are emptied together because an index must mean the same play in each.
        clips_.clear();
        times_.clear();
    }

private:
    std::vector<std::string> clips_;
    std::vector<double> times_;
    // Declared last, so both lists exist before the listener is added.
    int listener_;
};

}  // namespace testing_support
