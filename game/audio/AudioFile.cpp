/*
 * Lists the fields of a sound entry that a scene may set; the source handle is absent because the
 * manager creates it.
 */
#include "game/audio/AudioFile.h"

namespace game {

void AudioFile::describe(engine::Fields<AudioFile>& f) {
    f("audioID", &AudioFile::audioID);
    f("audioClip", &AudioFile::audioClip);
    f("volume", &AudioFile::volume);
    f("isLooping", &AudioFile::isLooping);
    f("playOnAwake", &AudioFile::playOnAwake);
    f("isGameMusic", &AudioFile::isGameMusic);
    f("addRandomness", &AudioFile::addRandomness);
}

}  // namespace game
