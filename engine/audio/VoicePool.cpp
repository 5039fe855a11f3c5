/*
 * Hands out a limited set of OpenAL sources, making them on demand and, once no more can be made,
 * taking them from silent or less important sounds. A voice stays with its owner until claim
 * passes it on or release frees it. While holding_ is set, each voice's held mark records which
 * sources endHold has to play again, so start, pause and stop must keep that mark right.
 */
#include "engine/audio/VoicePool.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// A paused source counts as sounding, so pickVictim does not take it for a silent one.
bool sounding(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Silences a voice and lets go of its clip, so that the clip's buffer stays deletable.
void reset(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

}  // namespace

VoicePool::VoicePool(int maxVoices) : maxVoices_(maxVoices) {}

VoicePool::~VoicePool() {
    for (Voice& v : voices_) {
        reset(v.source);
        alDeleteSources(1, &v.source);
    }
}

unsigned VoicePool::claim(AudioSource& owner) {
    if (std::ssize(voices_) < maxVoices_) {
        // Clears an error left by an earlier call, which would otherwise read as a failure of
        // alGenSources.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            // Every sound of the game is heard unpositioned, centred on the listener.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
            voices_.push_back({source, &owner});
            return source;
        }
        // The device has fewer voices than asked for; share the ones there are.
        maxVoices_ = static_cast<int>(voices_.size());
    }
    Voice* victim = pickVictim(owner.priority);
    if (!victim) return 0;
    reset(victim->source);
    // A mark left over from the previous sound would make endHold play the source for its new
    // owner.
    victim->held = false;
    if (AudioSource* previous = victim->owner.get()) previous->loseVoice();
    victim->owner = &owner;
    return victim->source;
}

// A voice without an owner or without sound ends the search at once. Otherwise the highest number
// above `priority` wins, the earlier voice on a tie: for 5 against holders at 3, 7, 9 and 9 the
// third is taken, for 9 none.
VoicePool::Voice* VoicePool::pickVictim(int priority) {
    Voice* victim = nullptr;
    for (Voice& v : voices_) {
        AudioSource* holder = v.owner.get();
        if (!holder || !sounding(v.source)) return &v;
        if (holder->priority > priority && (!victim || holder->priority > victim->owner->priority)) victim = &v;
    }
    return victim;
}

void VoicePool::refreshSettings() {
    for (Voice& v : voices_) {
        if (AudioSource* owner = v.owner.get()) owner->applySettings();
    }
}

void VoicePool::release(AudioSource& owner) {
    const Handle<AudioSource> key(&owner);
    for (Voice& v : voices_) {
        if (v.owner == key) {
            reset(v.source);
            v.owner = nullptr;
            v.held = false;
        }
    }
}

VoicePool::Voice* VoicePool::find(unsigned source) {
    for (Voice& v : voices_) {
        if (v.source == source) return &v;
    }
    return nullptr;
}

void VoicePool::hold() {
    if (holding_) return;
    holding_ = true;
    for (Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Only playing sources are marked, so one that was already paused stays paused after
        // endHold.
        if (state != AL_PLAYING) continue;
        alSourcePause(v.source);
        v.held = true;
    }
}

void VoicePool::endHold() {
    holding_ = false;
    for (Voice& v : voices_) {
        if (!v.held) continue;
        v.held = false;
        alSourcePlay(v.source);
    }
}

bool VoicePool::isHeld(unsigned source) const {
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source && v.held; });
}

void VoicePool::start(unsigned source) {
    alSourcePlay(source);
    if (!holding_) return;
    // Paused at its start, so that it goes on from there when the hold ends.
    alSourcePause(source);
    if (Voice* v = find(source)) v->held = true;
}

void VoicePool::pause(unsigned source) {
    alSourcePause(source);
    // Without its mark the voice is passed over by endHold and stays paused.
    if (Voice* v = find(source)) v->held = false;
}

void VoicePool::stop(unsigned source) {
    alSourceStop(source);
    if (Voice* v = find(source)) v->held = false;
}

}  // namespace engine
