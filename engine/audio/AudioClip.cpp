/*
 * Copies 16-bit mono samples into an OpenAL buffer and deletes that buffer with the object.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/services/GameError.h"

namespace engine {

AudioClip::AudioClip(std::string name, const PcmSound& sound)
    : name_(std::move(name)), sampleRate_(sound.sampleRate), frameCount_(sound.samples.size()) {
    // Clears any older error, so the check below reports only the calls that follow.
    alGetError();
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, AL_FORMAT_MONO16, sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)),
                 sound.sampleRate);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        // The destructor does not run when a constructor throws.
        alDeleteBuffers(1, &buffer_);
        throw GameError("sound '" + name_ + "': OpenAL refused its samples (" + alGetString(error) + ")");
    }
}

AudioClip::~AudioClip() { alDeleteBuffers(1, &buffer_); }

}  // namespace engine
