/*
 * Plays a short tone through an AudioSystem in Loopback mode and judges it by the mixed samples,
 * by what each source says of itself, and by the events and log lines it causes. Sound moves on in
 * two ways: a TestEngine frame mixes as much as its unscaled time asks for, and a direct `render`
 * call mixes one fixed block. Tests that measure length count such blocks until `isPlaying` turns
 * false. The fixture sets up the engine, the audio system and the components before a test creates
 * its first source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Log.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Block counts therefore read as hundredths of a second: the 0.5 s tone lasts about 50 blocks.
constexpr std::size_t blockFrames = AudioSystem::sampleRate / 100;  // 10 ms

// Takes the loudest sample of all channels, whatever its sign. An empty buffer gives 0 and so
// counts as silent.
float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

// Lines of that level holding `part`.
int linesWith(const LogCapture& log, LogLevel level, const std::string& part) {
    // Counts rather than searches, so a test can demand exactly 1 and catch a message that is
    // repeated.
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const LogLine& l) { return l.level == level && l.text.find(part) != std::string::npos; }));
}

// Tone is a 0.5 s sine at 440 Hz (tests/data/content/sounds/Tone.json).
class AudioPlaybackTest : public ::testing::Test {
protected:
    // `maxVoices` is how many sounds can play at once; a derived fixture lowers it to make sources
    // compete.
    explicit AudioPlaybackTest(int maxVoices = AudioSystem::defaultMaxVoices)
        : audio(t->addSystem<AudioSystem>(*t, AudioSystem::Mode::Loopback, maxVoices)) {
        registerAudioComponents();
    }

    // Each source gets an object of its own, named Speaker1, Speaker2 and so on in order of
    // creation; the tests of log messages rely on these names. A lower `priority` number means a
    // more important sound.
    AudioSource& source(const std::string& clip, int priority = 128) {
        auto* s = t->scene().createObject("Speaker" + std::to_string(++speakers))->addComponent<AudioSource>();
        s->clip = clip;
        s->priority = priority;
        return *s;
    }

    // Renders 10 ms blocks until the source stops; how many it took.
    int blocksUntilStopped(const AudioSource& s, int limit = 1000) {
        // The limit of 1000 blocks is 10 s of sound, which ends the loop for a source that never
        // stops. The state is looked at only between blocks, so a length is rounded to whole
        // blocks and the tests allow a small margin.
        int blocks = 0;
        while (s.isPlaying() && blocks < limit) {
            audio.render(blockFrames);
            ++blocks;
        }
        return blocks;
    }

    // Must stay above `audio`: members are initialised in the order they are declared, and the
    // initialiser of `audio` already uses the engine.
    TestEngine t;
    AudioSystem& audio;
    int speakers = 0;
};

TEST_F(AudioPlaybackTest, MixesAClipOnlyWhileItPlaysAlsoAtTimeScaleZero) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        // Scale 0 stops the scaled clock, but sound has to go on. Both passes share one engine, so
        // each makes its own source and leaves it stopped.
        t->time().setTimeScale(scale);
        AudioSource& s = source("Tone");
        t.frames(2);
        EXPECT_EQ(peak(audio.lastRendered()), 0.0f) << "silent before play";

        s.play();
        t.frames(1);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_GT(peak(audio.lastRendered()), 0.1f);

        s.stop();
        EXPECT_FALSE(s.isPlaying());
        t.frames(2);  // the first block after a stop may still hold a de-click ramp
        EXPECT_EQ(peak(audio.lastRendered()), 0.0f) << "silent after stop";
    }
}

TEST_F(AudioPlaybackTest, RendersExactlyTheUnscaledTimeOfTheFrames) {
    // Frame lengths that are not whole numbers of samples; the scaled clock runs at half speed.
    t->time().setTimeScale(0.5f);
    for (double dt : {1.0 / 60.0, 0.007, 1.0 / 30.0}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        // Taken anew for each frame length, because the clock runs on from one pass to the next.
        const double before = t->time().unscaledTime();
        std::size_t frames = 0;
        for (int i = 0; i < 100; ++i) {
            t->frame(dt);
            // Samples of the channels lie side by side in the buffer, so the size is divided by
            // their number to get points in time.
            frames += audio.lastRendered().size() / AudioSystem::channels;
        }
        const double expected = (t->time().unscaledTime() - before) * AudioSystem::sampleRate;
        // One sample of slack for all 100 frames together means that fractions must be carried
        // over: losing half a sample per frame would leave the total 50 short. Following the
        // scaled clock would give only half the expected number.
        EXPECT_NEAR(static_cast<double>(frames), expected, 1.0);
    }
}

TEST_F(AudioPlaybackTest, PitchTwoEndsInHalfTheTime) {
    AudioSource& normal = source("Tone");
    normal.play();
    const int normalBlocks = blocksUntilStopped(normal);
    EXPECT_NEAR(normalBlocks, 50, 2);

    AudioSource& fast = source("Tone");
    fast.pitch = 2;
    fast.play();
    // At double pitch about 25 blocks are expected. The count is compared with the measured normal
    // length, so any fixed delay in the mixer weighs on both.
    EXPECT_NEAR(blocksUntilStopped(fast), normalBlocks / 2.0, 2);
}

TEST_F(AudioPlaybackTest, APitchOutsideOpenALsRangePlaysAtTheNearestEndWithOneError) {
    LogCapture log;
    AudioSource& fast = source("Tone");
    fast.pitch = 50;
    fast.play();
    // A second bad value while the sound plays: it is limited to 10 as well but logs nothing new,
    // so the one error still names 50. The 0.5 s tone then lasts 0.05 s, or 5 blocks.
    fast.setPitch(60);
    EXPECT_NEAR(blocksUntilStopped(fast), 5, 1) << "at pitch 10";
    fast.volume = -1;
    // Two more plays with the pitch still at 60 and the volume now bad too. The pitch error must
    // stay at one, and the volume, having its own check, adds exactly one of its own.
    fast.play();
    fast.play();
    EXPECT_EQ(linesWith(log, LogLevel::Error, "'Speaker1': AudioSource.pitch 50 is outside [0.01, 10]; 10 is used"), 1);
    EXPECT_EQ(linesWith(log, LogLevel::Error, "AudioSource.pitch"), 1) << "once, not at every hand-over";
    EXPECT_EQ(linesWith(log, LogLevel::Error, "'Speaker1': AudioSource.volume -1 is outside [0, 1]; 0 is used"), 1);
}

TEST_F(AudioPlaybackTest, LoopKeepsPlayingUntilItIsTurnedOff) {
    AudioSource& s = source("Tone");
    s.loop = true;
    s.play();
    for (int i = 0; i < 200; ++i) audio.render(blockFrames);  // four times the clip
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(peak(audio.lastRendered()), 0.1f);

    // Turning the loop off doesn't stop the sound; the pass under way is played to its end, which
    // can take up to 50 blocks more.
    s.setLoop(false);
    EXPECT_LE(blocksUntilStopped(s), 51) << "ends within one more pass of the clip";
}

TEST_F(AudioPlaybackTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource& s = source("Tone");
    s.play();
    for (int i = 0; i < 20; ++i) audio.render(blockFrames);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Two blocks, and only the second is judged: the first may still hold the short fade that
    // avoids a click.
    audio.render(blockFrames);
    audio.render(blockFrames);
    EXPECT_EQ(peak(audio.lastRendered()), 0.0f);

    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    audio.render(blockFrames);
    EXPECT_GT(peak(audio.lastRendered()), 0.1f);
    // 0.2 s were played before the pause, so about 0.3 s are left (0.29 after the block above).
    EXPECT_NEAR(blocksUntilStopped(s), 29, 2);
}

TEST_F(AudioPlaybackTest, PlayRestartsFromTheBeginning) {
    AudioSource& s = source("Tone");
    s.play();
    // 40 of about 50 blocks are used up. Had the second `play` gone on from there, some 10 would
    // be left instead of 50.
    for (int i = 0; i < 40; ++i) audio.render(blockFrames);
    s.play();
    EXPECT_NEAR(blocksUntilStopped(s), 50, 2);
}

TEST_F(AudioPlaybackTest, ReportsEachOperationThatChangesTheState) {
    std::vector<AudioEvent> seen;
    // The listener writes into `seen`, a local of this test, so it has to be removed before the
    // test ends.
    const int id = AudioEvents::addListener([&](const AudioEvent& e) { seen.push_back(e); });
    AudioSource& s = source("Tone");
    // The setters, like `setMute` further down, cause no event of their own; their values show up
    // in the next event that does.
    s.setVolume(0.5f);
    s.setPitch(1.5f);
    s.play();
    s.pause();
    s.pause();  // already paused
    s.unPause();
    s.setMute(true);
    s.stop();
    s.stop();     // already stopped
    s.unPause();  // nothing paused
    s.play();
    s.gameObject().setActive(false);  // a source going inactive stops
    AudioEvents::removeListener(id);
    // The listener is gone by now, so the `play` that follows must not appear in the list.
    s.gameObject().setActive(true);
    s.play();

    std::vector<std::string> ops;
    for (const auto& e : seen) ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "pause", "unpause", "stop", "play", "stop"}));
    // Guards the indexing below, which would read past the end of a shorter list. Event 3 is the
    // `stop` after `setMute`, hence its volume of 0.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].clip, "Tone");
    EXPECT_FLOAT_EQ(seen[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(seen[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(seen[3].volume, 0.0f) << "muted";
}

// The player's volumes: a group's level scales its sounds at once, also
// those already playing, and leaves the other group's alone.
TEST_F(AudioPlaybackTest, AGroupVolumeScalesItsSoundsAsTheyPlay) {
    AudioSource& music = source("Tone");
    music.setGroup(MixGroup::Music);
    music.setLoop(true);
    music.play();
    for (int i = 0; i < 3; ++i) audio.render(blockFrames);
    // At 440 Hz a 10 ms block holds 4.4 waves, so its peak is the tone's full height wherever in a
    // wave the block begins. That makes peaks of different blocks comparable.
    const float full = peak(audio.render(blockFrames));
    ASSERT_GT(full, 0.1f);

    audio.setGroupVolume(MixGroup::Music, 0.25f);
    audio.render(blockFrames);  // OpenAL ramps a gain change over a few samples
    EXPECT_NEAR(peak(audio.render(blockFrames)), full * 0.25f, full * 0.02f);
    audio.setGroupVolume(MixGroup::Effects, 0);
    audio.render(blockFrames);
    EXPECT_NEAR(peak(audio.render(blockFrames)), full * 0.25f, full * 0.02f) << "effects are another group";

    AudioSource& effect = source("Tone");
    // If this sound were heard, it would be mixed into the music and could push the peak out of
    // the 2% band.
    effect.play();
    audio.render(blockFrames);
    EXPECT_NEAR(peak(audio.render(blockFrames)), full * 0.25f, full * 0.02f) << "a new effect starts at its group's 0";

    // A level above 1 is held at 1. NaN compares false with every number and must not be kept: the
    // group still reads 1 after it, and the other group keeps its 0.
    audio.setGroupVolume(MixGroup::Music, 7);
    EXPECT_EQ(audio.groupVolume(MixGroup::Music), 1.0f);
    audio.setGroupVolume(MixGroup::Music, std::nanf(""));
    EXPECT_EQ(audio.groupVolume(MixGroup::Music), 1.0f);
    EXPECT_EQ(audio.groupVolume(MixGroup::Effects), 0.0f);
}

TEST_F(AudioPlaybackTest, ABrokenClipIsReportedOnceAndStaysSilent) {
    LogCapture log;
    AudioSource& s = source("BrokenWave");
    s.play();
    // The second `play` meets the same broken clip and must add neither an error from loading nor
    // a warning from playing.
    s.play();
    audio.render(blockFrames);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(peak(audio.lastRendered()), 0.0f);
    EXPECT_EQ(linesWith(log, LogLevel::Error, "sounds/BrokenWave.json: /layers/0/wave: "), 1);
    EXPECT_EQ(linesWith(log, LogLevel::Warning, "cannot play clip 'BrokenWave'"), 1);

    // The clip name is checked before it reaches the file system.
    s.setClip("../scenes/Lifecycle");
    s.play();
    EXPECT_EQ(linesWith(log, LogLevel::Error, "../scenes/Lifecycle: not a sound name"), 1);
    EXPECT_EQ(audio.clip("../scenes/Lifecycle"), nullptr);
}

TEST_F(AudioPlaybackTest, WithoutTheFocusEverySoundHoldsWhereItIsAndGoesOnFromThereWhenItReturns) {
    LogCapture log;
    std::vector<std::string> ops;
    const int id = AudioEvents::addListener([&](const AudioEvent& e) { ops.push_back(e.op); });
    AudioSource& early = source("Tone");
    early.play();
    for (int i = 0; i < 20; ++i) audio.render(blockFrames);  // 0.2 s of its 0.5 s

    // The focus goes with 0.3 s of the early tone still to play; nothing of that may be used up
    // until it returns.
    t.frameWith([](Input& in) { in.loseFocus(); });
    EXPECT_TRUE(audio.outputPaused());
    AudioSource& late = source("Tone");
    late.play();  // asked for while away: it waits too
    t.frames(30);
    EXPECT_EQ(peak(audio.lastRendered()), 0.0f) << "nothing is mixed";
    // Game code that waits for a sound to end therefore goes on waiting while the focus is away.
    EXPECT_TRUE(early.isPlaying()) << "as the game sees it, the sound plays on";
    EXPECT_TRUE(late.isPlaying());

    t.frameWith([](Input& in) { in.gainFocus(); });
    EXPECT_FALSE(audio.outputPaused());
    EXPECT_GT(peak(audio.lastRendered()), 0.1f);
    // About 0.3 s were left, less the frame just mixed; the late one then has its whole 0.5 s less that.
    EXPECT_NEAR(blocksUntilStopped(early), 28, 2);
    EXPECT_TRUE(late.isPlaying());
    // Both tones start sounding together when the focus returns. Of the late one's 50 blocks,
    // about 2 went with that frame and 28 while the early one ran out, which leaves 20.
    EXPECT_NEAR(blocksUntilStopped(late), 20, 2);

    AudioEvents::removeListener(id);
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "play"})) << "the trace shows only what the game asked for";
    EXPECT_EQ(linesWith(log, LogLevel::Info, "sound paused"), 1);
    EXPECT_EQ(linesWith(log, LogLevel::Info, "sound resumed"), 1);
}

TEST_F(AudioPlaybackTest, WhatTheGameDoesWhileAwayStandsWhenTheFocusReturns) {
    AudioSource& stopped = source("Tone");
    AudioSource& paused = source("Tone");
    AudioSource& looping = source("Tone");
    // Looping, so that it can't simply run out and `isPlaying` at the end shows that it really
    // came back.
    looping.loop = true;
    for (AudioSource* s : {&stopped, &paused, &looping}) s->play();
    t.frames(3);

    t.frameWith([](Input& in) { in.loseFocus(); });
    stopped.stop();
    paused.pause();
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_FALSE(paused.isPlaying());
    // Losing the focus twice must not call for two returns: the single `gainFocus` below has to be
    // enough.
    t.frameWith([](Input& in) { in.loseFocus(); });  // the window minimised after the focus went
    t.frames(3);
    t.frameWith([](Input& in) { in.gainFocus(); });

    EXPECT_FALSE(stopped.isPlaying()) << "a stopped sound does not come back";
    EXPECT_FALSE(paused.isPlaying()) << "a paused one waits for its unpause";
    EXPECT_TRUE(looping.isPlaying());
    paused.unPause();
    EXPECT_TRUE(paused.isPlaying());
    looping.stop();
    // The three frames before the pause used up about 5 of the 50 blocks, which leaves 45; the
    // time away costs nothing.
    EXPECT_NEAR(blocksUntilStopped(paused), 45, 3) << "from where it was paused, three frames in";
}

class FewVoicesTest : public AudioPlaybackTest {
protected:
    // Two voices, so a third sound has to take one from another or go without.
    FewVoicesTest() : AudioPlaybackTest(2) {}
};

TEST_F(FewVoicesTest, AMoreImportantSoundTakesTheVoiceOfTheLeastImportant) {
    AudioSource& low = source("Tone", 200);
    AudioSource& mid = source("Tone", 100);
    low.play();
    mid.play();
    AudioSource& high = source("Tone", 50);
    // Both voices are in use, by priorities 200 and 100. The new 50 ranks before both and takes
    // the voice of 200, the larger number; that source then reports itself as stopped.
    high.play();
    EXPECT_TRUE(high.isPlaying());
    EXPECT_TRUE(mid.isPlaying());
    EXPECT_FALSE(low.isPlaying());

    // 250 ranks behind the 50 and the 100 now playing, so `play` starts nothing and disturbs
    // neither.
    AudioSource& lowest = source("Tone", 250);
    lowest.play();
    EXPECT_FALSE(lowest.isPlaying()) << "no voice for a less important sound";
    EXPECT_TRUE(high.isPlaying());
    EXPECT_TRUE(mid.isPlaying());

    // A finished sound frees its voice for anyone.
    mid.stop();
    lowest.play();
    EXPECT_TRUE(lowest.isPlaying());
    audio.render(blockFrames);
    EXPECT_GT(peak(audio.lastRendered()), 0.1f);
}

}  // namespace
