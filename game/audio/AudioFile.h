#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "game/core/EnumAudioId.h"

namespace game {

// One sound entry of the audio manager, bound to one sound id.
struct AudioFile {
    EnumAudioId audioID = EnumAudioId::None;
    std::string audioClip;                       // a sound of content/sounds
    float volume = 0;                            // the source's volume at set-up, and what a lowering restores
    engine::Handle<engine::AudioSource> source;  // made by the manager at set-up, never set in a scene
    bool isLooping = false;
    bool playOnAwake = false;
    bool isGameMusic = false;    // music ignores the sound-effects switch
    bool addRandomness = false;  // effects get a random pitch at each play

    static void describe(engine::Fields<AudioFile>& f);
};

}  // namespace game
