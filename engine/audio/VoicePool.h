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

    // Holding stops every sound where it is and keeps it (and every sound
    // started meanwhile) as playing until the hold ends, when they all go on:
    // sound paused under the game, which sees no change. start, pause and
    // stop are the playing, pausing and stopping of a voice's source.
    void hold();
    void endHold();
    bool holding() const { return holding_; }
    // Playing, as far as its owner can tell, but held.
    bool isHeld(unsigned source) const;
    // Every voice's owner sets its source's gain, pitch and looping again (a group's volume changed).
    void refreshSettings();
    void start(unsigned source);
    void pause(unsigned source);
    void stop(unsigned source);

private:
    struct Voice {
        unsigned source;
        Handle<AudioSource> owner;
        bool held = false;
    };

    Voice* pickVictim(int priority);
    Voice* find(unsigned source);

    std::vector<Voice> voices_;
    int maxVoices_;
    bool holding_ = false;
};

}  // namespace engine
