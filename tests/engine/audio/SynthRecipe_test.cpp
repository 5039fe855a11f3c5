/*
 * Renders short recipes and measures the result instead of comparing it with stored audio. Pitch
 * is read from rising zero crossings, level from the highest sample, and the colour of noise from
 * how much neighbouring samples differ. Most tests go from parse through render() to one of these
 * measures, often over a window given in seconds; envelope levels and note names are checked
 * directly on the recipe's own types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipe.h"

using namespace engine;

namespace {

constexpr double rate = SynthRecipe::sampleRate;

// `layers` is the inside of the JSON array, so it may hold several objects separated by commas.
// "test.json" is handed over in place of a file name; nothing is read from disk.
SynthRecipe parse(const std::string& top, const std::string& layers) {
    return SynthRecipe::read(Json::parse(R"({"format": "snowfront-sound", "version": 1, )" + top + R"(, "layers": [)" + layers + "]}"),
                             "test.json");
}

// Takes [from, to) in seconds, rounded to whole samples: 0.05 s is sample 2205. `to` must not
// exceed the sound's duration, because the iterators are not checked.
std::vector<std::int16_t> window(const PcmSound& s, double from, double to) {
    return {s.samples.begin() + std::lround(from * rate), s.samples.begin() + std::lround(to * rate)};
}

// Rising zero crossings per second: the pitch of a plain wave.
double crossingsPerSecond(const std::vector<std::int16_t>& s) {
    // Zero counts as positive, so a wave passing through it is counted once: -5, 0, 7 gives one
    // crossing. The resolution depends on the length: over 1 s one crossing is worth 1 Hz, over
    // 0.05 s it is worth 20 Hz, which is why short windows are compared with wider tolerances.
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n * rate / static_cast<double>(s.size());
}

// Widened to int before abs, since the magnitude of -32768 does not fit in 16 bits. An empty list
// gives 0.
int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

TEST(SynthRecipe, EachWaveSoundsAtItsFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        const PcmSound s = parse(R"("duration": 1)", R"({"wave": ")" + std::string(wave) + R"(", "frequency": 330})").render();
        EXPECT_EQ(s.sampleRate, 44100);
        EXPECT_EQ(s.samples.size(), 44100u);
        EXPECT_NEAR(crossingsPerSecond(s.samples), 330, 2);
        EXPECT_GT(peak(s.samples), 30000);
    }
}

TEST(SynthRecipe, NotesPlayOnTheirBeatsAtTheirPitch) {
    // 120 bpm: a beat is 0.5 s. Nothing on beat 0, A4 on beat 1, MIDI 81 (A5) on beat 2.
    const PcmSound s = parse(R"("duration": 1.5, "tempo": 120)",
                             R"({"wave": "sine", "notes": [{"at": 1, "length": 1, "pitch": "A4"}, {"at": 2, "length": 1, "pitch": 81}]})")
                           .render();
    // Exactly zero, so neither note may start early and no noise floor is allowed.
    EXPECT_EQ(peak(window(s, 0, 0.5)), 0);
    EXPECT_NEAR(crossingsPerSecond(window(s, 0.5, 1.0)), 440, 4);
    EXPECT_NEAR(crossingsPerSecond(window(s, 1.0, 1.5)), 880, 4);
}

TEST(SynthRecipe, ReadsNoteNames) {
    // The names carry their own JSON quotes so that 100 can be spliced in as a bare number. C4 is
    // 60 and an octave is 12, so C-1 is 0, the lowest MIDI note, and G9 is 127, the highest. Bb3
    // is one below B3, 59 - 1 = 58.
    const std::vector<std::pair<std::string, int>> names{{"\"A4\"", 69}, {"\"C4\"", 60},  {"\"C#4\"", 61}, {"\"Bb3\"", 58},
                                                         {"\"C-1\"", 0}, {"\"G9\"", 127}, {"100", 100}};
    std::string notes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        notes += (i ? ", " : "") + std::string(R"({"at": 0, "length": 1, "pitch": )") + names[i].first + "}";
    }
    const SynthRecipe r = parse(R"("duration": 1, "tempo": 60)", R"({"wave": "sine", "notes": [)" + notes + "]}");
    // Pairs notes with names by index, so it also requires the recipe to keep notes in the order
    // they were written, even though all of them start on beat 0.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(r.layers[0].notes[i].midi, names[i].second) << names[i].first;
}

TEST(SynthRecipe, SweepGlidesFromFrequencyToSweepTo) {
    const PcmSound s = parse(R"("duration": 1)", R"({"wave": "sine", "frequency": 200, "sweepTo": 800})").render();
    // A short window shows roughly the pitch at its middle. The pitch at time t is 200 * 4^t, so
    // 0.025 s gives about 207 and 0.975 s about 773.
    EXPECT_NEAR(crossingsPerSecond(window(s, 0, 0.05)), 207, 20);
    EXPECT_NEAR(crossingsPerSecond(window(s, 0.95, 1.0)), 775, 20);
    // Exponential: half way through, the pitch is the geometric mean, not the average.
    EXPECT_NEAR(crossingsPerSecond(window(s, 0.475, 0.525)), 400, 20);
}

// Mean square of the sample-to-sample change, relative to the signal's: about
// 2 for white noise, near 0 for low sounds.
double roughness(const std::vector<std::int16_t>& s) {
    // For independent samples the change has twice the variance of the signal, hence 2. Samples
    // that flip sign each time give (2a)^2 / a^2 = 4, so a highpass pushes the value above 2. A
    // silent sound would divide zero by zero.
    double change = 0, power = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double d = s[i] - s[i - 1];
        change += d * d;
        power += static_cast<double>(s[i]) * s[i];
    }
    return change / power;
}

TEST(SynthRecipe, FiltersShapeTheNoise) {
    const double white = roughness(parse(R"("duration": 1)", R"({"wave": "noise"})").render().samples);
    const double low =
        roughness(parse(R"("duration": 1)", R"({"wave": "noise", "filter": {"type": "lowpass", "cutoff": 500}})").render().samples);
    const double high =
        roughness(parse(R"("duration": 1)", R"({"wave": "noise", "filter": {"type": "highpass", "cutoff": 8000}})").render().samples);
    EXPECT_NEAR(white, 2.0, 0.1);
    EXPECT_LT(low, 0.05);
    EXPECT_GT(high, 2.5);
}

TEST(SynthRecipe, EnvelopeShapesTheLevel) {
    // In order: attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. `gate` is the time at
    // which the release begins. In the last point the attack has reached 0.5 when the gate ends at
    // 0.05; by 0.2 half of the release has passed, which leaves 0.25.
    const SynthRecipe::Envelope e{0.1, 0.2, 0.5, 0.3};
    struct Point {
        double t, gate, level;
    };
    for (const Point& p : std::vector<Point>{{0, 1, 0},
                                             {0.05, 1, 0.5},        // half way up the attack
                                             {0.1, 1, 1},           // the top
                                             {0.3, 1, 0.5},         // the decay has reached the sustain level
                                             {0.9, 1, 0.5},         // held
                                             {1.15, 1, 0.25},       // half way through the release
                                             {1.3, 1, 0},           // over
                                             {0.2, 0.05, 0.25}}) {  // released during the attack, from where it got to
        EXPECT_NEAR(e.level(p.t, p.gate), p.level, 1e-9) << "t " << p.t << " gate " << p.gate;
    }
    // Only bounded, not fixed to a value, so the shape of the decay between the top and the
    // sustain level stays free.
    EXPECT_GT(e.level(0.15, 1), 0.5) << "decaying";
    EXPECT_LT(e.level(0.15, 1), 1.0);
}

TEST(SynthRecipe, ANumberEnvelopeStrikesAndDiesAway) {
    const PcmSound s = parse(R"("duration": 0.3)", R"({"wave": "noise", "envelope": 0.1})").render();
    // Noise reaches a high peak within a few samples, whereas a slow wave might still be near zero
    // in the first 10 ms.
    EXPECT_GT(peak(window(s, 0, 0.01)), 20000);
    EXPECT_EQ(peak(window(s, 0.11, 0.3)), 0);
}

TEST(SynthRecipe, IsRepeatableAndClipsInsteadOfWrapping) {
    // The two layers at a total gain of 4 go far beyond full scale, so the clip is reached on both
    // sides.
    const SynthRecipe r = parse(R"("duration": 0.5, "gain": 4)", R"({"wave": "noise", "gain": 1}, {"wave": "sine", "frequency": 100})");
    const PcmSound a = r.render();
    // Noise has to start from the same state on each render, or the second pass would differ.
    EXPECT_EQ(a.samples, r.render().samples);
    EXPECT_EQ(*std::max_element(a.samples.begin(), a.samples.end()), 32767);
    // The clip is symmetric: the floor is -32767, not the -32768 that 16 bits could hold.
    EXPECT_EQ(*std::min_element(a.samples.begin(), a.samples.end()), -32767);
}

}  // namespace
