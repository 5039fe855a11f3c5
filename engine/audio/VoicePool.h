#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class AudioSource;

// The OpenAL sources shared by every AudioSource, at most `maxVoices` of
// them (phones mix few voices cheaply). When all are taken, a new sound takes
// the voice of a silent source first, else of the least important sound
// playing (the highest priority number) if that one matters less than it.
class VoicePool {
public:
    explicit VoicePool(int maxVoices);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    int maxVoices() const { return maxVoices_; }
    // An OpenAL source for `owner`, or 0 when every voice is busy with a sound
    // at least as important.
    unsigned claim(AudioSource& owner);
    // The owner's voice goes back to the pool.
    void release(AudioSource& owner);

private:
    struct Voice {
        unsigned source;
        Handle<AudioSource> owner;
    };

    Voice* pickVictim(int priority);

    std::vector<Voice> voices_;
    int maxVoices_;
};

}  // namespace engine
