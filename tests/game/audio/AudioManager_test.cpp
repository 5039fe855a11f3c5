/*
 * Drives the static calls of AudioManager and checks their effect on each entry's source, on the
 * log and on the recorded audio events. A test first builds a manager with makeManager, because
 * the static calls look their sounds up in the entries of the current manager. The sources exist
 * as soon as makeManager returns, so a test can read volume, pitch or play state without running a
 * frame. Fades and lowerings need time, which the tests step by hand through the engine.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Log.h"
#include "game/GameSetup.h"
#include "game/audio/AudioManager.h"
#include "tests/support/TestEngine.h"

namespace game {

using namespace engine;
using testing_support::TestEngine;

namespace {

// The clip is "Tone" for every id, so a recorded event tells that something played but not which
// entry. The source stays unset here and is there once the manager has joined the scene.
AudioFile entry(EnumAudioId id, float volume, bool music = false, bool randomPitch = false, bool looping = false) {
    AudioFile f;
    f.audioID = id;
    f.audioClip = "Tone";
    f.volume = volume;
    f.isGameMusic = music;
    f.addRandomness = randomPitch;
    f.isLooping = looping;
    return f;
}

// The game types are registered and the audio system is added before a test body runs, so a
// manager finds both when it joins the scene.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGame();
        t->addSystem<AudioSystem>(*t, AudioSystem::Mode::Loopback);
        // The callback writes into this fixture, so it must not outlive it. An event is kept as
        // operation and clip, such as "play:Tone".
        listener = AudioEvents::addListener([this](const AudioEvent& e) { events.push_back(e.op + ":" + e.clip); });
    }
    // TearDown runs before the fixture's members are destroyed, so no event can arrive for a
    // vector that is gone.
    void TearDown() override { AudioEvents::removeListener(listener); }

    // The object is put together outside the scene and adopted last, so the manager already has
    // its entries when it wakes up and can give each one a source. The scene owns the object
    // afterwards; the returned pointer is only for looking.
    AudioManager* makeManager(std::vector<AudioFile> files) {
        auto holder = std::make_unique<GameObject>("AudioManager");
        auto* m = holder->addComponent<AudioManager>();
        m->audioFiles = std::move(files);
        t.scene().adopt(std::move(holder));
        return m;
    }

    TestEngine t;
    int listener = 0;
    std::vector<std::string> events;
};

TEST_F(AudioManagerTest, SoundEffectsSwitchSilencesEffectsButNotMusic) {
    // The fourth argument left out means an effect; true marks the music. That flag alone decides
    // which of the two sounds the switch silences.
    AudioManager* m = makeManager({entry(EnumAudioId::MenuClick, 1), entry(EnumAudioId::GameMusic, 1, true)});
    LogCapture log;
    AudioManager::setEnableSoundEffects(false);
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::MenuClick));
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
    // A silenced effect is no error: its entry exists, so the refused call leaves no line in the
    // log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(m->audioFiles[1].source->priority, 1);
}

// A map's looping effects go with it; the music and one-shot effects play on.
TEST_F(AudioManagerTest, LeavingAMapStopsItsLoopingEffectsButNotTheMusic) {
    // The last argument makes an entry loop. The music loops as well, so it survives for being
    // music and not for being a one-shot sound.
    AudioManager* m =
        makeManager({entry(EnumAudioId::tank_driving, 1, false, false, true), entry(EnumAudioId::Fireburning, 1, false, false, true),
                     entry(EnumAudioId::GameMusic, 1, true, false, true), entry(EnumAudioId::tank_explosion, 1)});
    t.frames(1);
    // Without this the manager would go with the old scene, and the test could not tell its
    // stopping of the loops from its own removal.
    t->keepAcrossLoads(&m->gameObject());
    for (EnumAudioId id : {EnumAudioId::tank_driving, EnumAudioId::Fireburning, EnumAudioId::GameMusic, EnumAudioId::tank_explosion}) {
        AudioManager::PlayMusic(id);
    }
    t->loadSceneNow("Plain");
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::tank_driving));
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::Fireburning));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::tank_explosion)) << "a one-shot sound ends by itself";
}

// Both entries get a source of their own, so the test can see that playing an id reaches the first
// match and leaves the second silent. Stopping by id finds the same first entry.
TEST_F(AudioManagerTest, OnlyTheFirstEntryOfAnIdIsUsed) {
    AudioManager* m = makeManager({entry(EnumAudioId::BonusBeep, 0.5f), entry(EnumAudioId::BonusBeep, 0.9f)});
    AudioManager::PlayMusic(EnumAudioId::BonusBeep);
    EXPECT_TRUE(m->audioFiles[0].source->isPlaying());
    EXPECT_FALSE(m->audioFiles[1].source->isPlaying());
    AudioManager::StopMusic(EnumAudioId::BonusBeep);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::BonusBeep));
}

TEST_F(AudioManagerTest, SameEffectRestartsAndDifferentEffectsPlayTogether) {
    makeManager({entry(EnumAudioId::RifleSingleShot, 1), entry(EnumAudioId::EmptyShot, 1)});
    AudioManager::PlayMusic(EnumAudioId::RifleSingleShot);
    AudioManager::PlayMusic(EnumAudioId::RifleSingleShot);
    AudioManager::PlayMusic(EnumAudioId::EmptyShot);
    // A repeated call is not ignored while the sound still plays: three calls give three play
    // events, with no stop event between them.
    EXPECT_EQ(events, (std::vector<std::string>{"play:Tone", "play:Tone", "play:Tone"}));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::RifleSingleShot));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::EmptyShot));
}

TEST_F(AudioManagerTest, RandomPitchOnlyForEffects) {
    // Both entries ask for a random pitch, so the steady 1.0 of the music shows that the music
    // flag outweighs the request.
    AudioManager* m = makeManager({entry(EnumAudioId::BulletHitStone, 1, false, true), entry(EnumAudioId::GameMusic, 1, true, true)});
    std::set<float> pitches;
    for (int i = 0; i < 50; ++i) {
        AudioManager::PlayMusic(EnumAudioId::BulletHitStone);
        float p = m->audioFiles[0].source->pitch;
        EXPECT_GE(p, 0.95f);
        EXPECT_LE(p, 1.05f);
        pitches.insert(p);
        AudioManager::PlayMusic(EnumAudioId::GameMusic);
        EXPECT_EQ(m->audioFiles[1].source->pitch, 1.0f);
    }
    // More than ten different values in 50 plays show that the pitch is drawn anew for each play
    // and not once per source.
    EXPECT_GT(pitches.size(), 10u);
}

// With no manager, playing and stopping log the same text. With a manager that lacks the id,
// playing, stopping and asking each have their own text, and asking also answers false.
TEST_F(AudioManagerTest, MissingEntriesAndAMissingManagerAreLoggedExactly) {
    LogCapture log;
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sound name MenuClick not found. Game propably not started from main"));
    AudioManager::StopMusic(EnumAudioId::Fireburning);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sound name Fireburning not found. Game propably not started from main"));
    makeManager({entry(EnumAudioId::GameMusic, 1, true)});
    AudioManager::PlayMusic(EnumAudioId::tank_fire);
    AudioManager::StopMusic(EnumAudioId::tank_fire);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::tank_fire));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sound name tank_fire not found!"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Sound nametank_firenot found!"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "IsPlaying: Sound name tank_fire not found!"));
}

TEST_F(AudioManagerTest, LoweringRestoresTheConfiguredVolumeOnTheGameClockAndIsNotQueued) {
    AudioManager* m = makeManager({entry(EnumAudioId::GameMusic, 0.8f, true)});
    AudioSource& source = *m->audioFiles[0].source;
    // The source is moved away from its configured 0.8, so the 0.8 at the end can only come from
    // the entry and not from the volume before the lowering.
    source.setVolume(0.9f);
    AudioManager::LowerVolume(EnumAudioId::GameMusic, 2);
    EXPECT_NEAR(source.volume, 0.3f, 1e-6);
    t.seconds(1);
    // Had this call been taken, the volume would still be low at the end. The first lowering keeps
    // its two seconds: 1 s before the pause and 1.05 s after it make 2.05 s.
    AudioManager::LowerVolume(EnumAudioId::GameMusic, 10);
    EXPECT_NEAR(source.volume, 0.3f, 1e-6) << "a second lowering changes nothing";
    t->time().setTimeScale(0);
    t.seconds(5);
    EXPECT_NEAR(source.volume, 0.3f, 1e-6) << "paused: the lowering does not run out";
    t->time().setTimeScale(1);
    t.seconds(1.05);
    EXPECT_NEAR(source.volume, 0.8f, 1e-6);
}

// The volume rises by 1/4 a second, whatever the target: 0.25 after one second and 0.5 after two.
// The last step may overshoot by one frame's rise, 1/60/4 or about 0.004, which the upper bound
// allows.
TEST_F(AudioManagerTest, FadeInRisesAtOneOverDurationAndRefusesASecondOne) {
    AudioManager* m = makeManager({entry(EnumAudioId::GameMusic, 1, true), entry(EnumAudioId::Fireburning, 1)});
    AudioSource& source = *m->audioFiles[0].source;
    LogCapture log;
    AudioManager::FadeIn(EnumAudioId::GameMusic, 0.5f, 4);
    EXPECT_TRUE(source.isPlaying());
    t.seconds(1);
    EXPECT_NEAR(source.volume, 0.25f, 0.01f);
    t.seconds(1.05);
    EXPECT_GE(source.volume, 0.5f);
    EXPECT_LT(source.volume, 0.5f + 1.0f / 60 / 4 + 1e-4);
    // At 2.05 s the first fade has reached its target, yet it still holds the guard. The second
    // sound is played at once without a fade, and the log names both.
    AudioManager::FadeIn(EnumAudioId::Fireburning, 1, 1);
    EXPECT_TRUE(
        log.contains(LogLevel::Info, "Could not handle two fade ins at once: Fireburning , GameMusic! Played the music Fireburning"));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::Fireburning));
    t.seconds(4.1);
    log.clear();
    AudioManager::FadeIn(EnumAudioId::Fireburning, 1, 1);
    EXPECT_TRUE(log.lines().empty()) << "the guard is free again after the wait";
}

// The fall is spread over the duration from the current volume: 0.6 over one second is 0.3 at the
// half. A fall of 1 a second would be at 0.1 by then.
TEST_F(AudioManagerTest, FadeOutEndsStoppedAtVolumeZero) {
    AudioManager* m = makeManager({entry(EnumAudioId::GameMusic, 0.6f, true)});
    AudioSource& source = *m->audioFiles[0].source;
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    AudioManager::FadeOut(EnumAudioId::GameMusic, 1);
    t.seconds(0.5);
    EXPECT_NEAR(source.volume, 0.3f, 0.02f);
    EXPECT_TRUE(source.isPlaying());
    t.seconds(0.6);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.volume, 0.0f);
}

TEST_F(AudioManagerTest, SecondMainMenuBringsACopyThatRemovesItselfAndSoundsGoOn) {
    AudioManager* first = makeManager({entry(EnumAudioId::GameMusic, 1, true)});
    // Looping keeps the tone from running out by itself, so silence at the end would mean that the
    // copy had stopped it.
    first->audioFiles[0].source->setLoop(true);
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    makeManager({entry(EnumAudioId::GameMusic, 1, true)});
    t.frames(2);
    EXPECT_EQ(AudioManager::instance->get(), first);
    // The holder objects keep the default tag, so this count covers both managers and drops to one
    // when the copy has gone.
    EXPECT_EQ(t->findAllWithTag("Untagged").size(), 1u) << "only the first manager's object is left";
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
}

}  // namespace

}  // namespace game
