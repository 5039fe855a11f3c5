#pragma once
#include <functional>
#include <string>

namespace engine {

// What an AudioSource did: "play", "stop", "pause" or "unpause". `volume`
// is the effective gain (0 when muted).
struct AudioEvent {
    std::string op;
    std::string clip;
    float volume = 1;
    float pitch = 1;
};

// Process-wide observation of sound operations, for traces and tests: what
// the game asked to hear does not depend on whether a device mixed it.
class AudioEvents {
public:
    using Listener = std::function<void(const AudioEvent&)>;
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    static void emit(const AudioEvent& event);
};

}  // namespace engine
