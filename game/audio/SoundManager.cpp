/*
 * Plays clips given by name through two sources, one for effects and one for music. The first
 * instance to wake registers itself and is kept across scene loads, and a later one destroys its
 * object. Each play call does nothing if its source is unset.
 */
#include "game/audio/SoundManager.h"

#include "engine/runtime/Engine.h"

namespace game {

void SoundManager::describe(engine::Fields<SoundManager>& f) {
    f("EffectsSource", &SoundManager::EffectsSource);
    f("MusicSource", &SoundManager::MusicSource);
    f("LowPitchRange", &SoundManager::LowPitchRange);
    f("HighPitchRange", &SoundManager::HighPitchRange);
}

void SoundManager::awake() {
    if (Instance->get() && Instance->get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = engine::Handle<SoundManager>(this);
    engine().keepAcrossLoads(&gameObject());
}

void SoundManager::Play(const std::string& clip) {
    if (!EffectsSource) return;
    EffectsSource->setClip(clip);
    EffectsSource->play();
}

void SoundManager::PlayMusic(const std::string& clip) {
    if (!MusicSource) return;
    MusicSource->setClip(clip);
    MusicSource->play();
}

void SoundManager::RandomSoundEffect(const std::vector<std::string>& clips) {
    // An empty list must return here, as there would be no clip to index below.
    if (!EffectsSource || clips.empty()) return;
    const int index = engine().random().range(0, static_cast<int>(clips.size()));
    EffectsSource->setPitch(engine().random().range(LowPitchRange, HighPitchRange));
    EffectsSource->setClip(clips[static_cast<std::size_t>(index)]);
    EffectsSource->play();
}

}  // namespace game
