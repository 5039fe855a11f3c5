/*
 * Turns a JSON recipe into mono 16-bit samples in two stages. SynthRecipe::read walks the JSON
 * through a Reader, which stops at the first fault it finds and names its place, and it adds up
 * the synthesis the voices will cost. SynthRecipe::render then relies on the ranges read has
 * enforced. It adds each layer's voices into a scratch buffer, filters that, scales it into the
 * mix and at the end converts the sum to integers. A voice sounds for its gate time, then its
 * release, and is cut where the sound ends.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/services/Random.h"

namespace engine {
namespace {

constexpr const char* recipeFormat = "snowfront-sound";
constexpr int recipeVersion = 1;
constexpr std::size_t maxLayers = 32;
constexpr std::size_t maxNotes = 4096;
// Bounds the work of one recipe: the voices' lengths summed over all layers.
constexpr double maxVoiceSeconds = 600;
constexpr double maxHz = 20000;
constexpr double maxGain = 4;
constexpr double maxBeats = 10000;
// Steepness of the decay curve: it falls to under 1% of the way at its end.
constexpr double decaySteepness = 5;
// Fixed, so that a recipe with noise renders the same samples each time; render adds the layer's
// index to it.
constexpr std::uint64_t noiseSeed = 0x5EED;

// A stream prints 0.001 as "0.001", where std::to_string would give "0.001000".
std::string show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Keeps error messages short: longer JSON is cut to 57 characters and three dots, 60 in all.
std::string shorten(const Json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Builds the place shown in errors, starting from "" for the top of the recipe: layer 2's wave is
// "/layers/2/wave".
std::string key(const std::string& at, const std::string& name) { return at + "/" + name; }
std::string key(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

// Turns a note name into its MIDI number, or nothing when it is malformed. "A4" is 9 + (4 + 1) *
// 12 = 69, and "Bb3" is 11 - 1 + 48 = 58.
std::optional<int> midiOf(const std::string& name) {
    static constexpr int semitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int midi = semitoneOf[name[0] - 'A'];
    std::size_t i = 1;
    // The size check above guarantees name[1]; i moves on only past a sharp or flat, so the octave
    // is read from the right place.
    if (name[i] == '#' || name[i] == 'b') midi += name[i++] == '#' ? 1 : -1;
    int octave = 0;
    const char* end = name.data() + name.size();
    auto [rest, error] = std::from_chars(name.data() + i, end, octave);
    // The octave must use up the rest of the name, so "C#" (no digits) and "A4x" are both refused.
    if (error != std::errc() || rest != end || octave < -1 || octave > 9) return std::nullopt;
    midi += (octave + 1) * 12;
    // A valid octave can still leave the range: "Cb-1" gives -1 and "A9" gives 129.
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Equal temperament around A4: 69 gives 440 Hz, and 12 more doubles it, so 81 gives 880 Hz.
double hzOf(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// Checks one recipe, carrying the file name into every error.
class Reader {
public:
    // Keeps a reference, so the file name must outlive the Reader.
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& at, const std::string& problem) const { throw ContentError(file_, at, problem); }

    // Unknown keys are errors, so that a misspelt optional key is reported and does not silently
    // leave its default in place.
    void objectWithKeys(const Json& j, const std::string& at, std::initializer_list<const char*> known) const {
        if (!j.is_object()) fail(at, "expected an object, found " + shorten(j));
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; })) {
                fail(key(at, k), "unknown key '" + k + "' (known: " + list + ")");
            }
        }
    }

    // Both limits are allowed. The type is tested first because get<double>() throws the JSON
    // library's own error on a string or an object.
    double number(const Json& value, const std::string& at, double lo, double hi) const {
        if (!value.is_number() || value.get<double>() < lo || value.get<double>() > hi) {
            fail(at, "expected a number from " + show(lo) + " to " + show(hi) + ", found " + shorten(value));
        }
        return value.get<double>();
    }

    // The fallback is not held to the range, so 0 can mean "not given" where the lowest accepted
    // value is above it, as for tempo and frequency.
    double number(const Json& parent, const char* name, const std::string& at, double lo, double hi, double fallback) const {
        return parent.contains(name) ? number(parent[name], key(at, name), lo, hi) : fallback;
    }

    std::optional<double> optionalNumber(const Json& parent, const char* name, const std::string& at, double lo, double hi) const {
        if (!parent.contains(name)) return std::nullopt;
        return number(parent[name], key(at, name), lo, hi);
    }

    // The list of names is complete by the time of the failure, since that is reached only after
    // every option was compared.
    template <class E>
    E choice(const Json& value, const std::string& at, std::initializer_list<std::pair<const char*, E>> options) const {
        std::string list;
        for (const auto& [name, e] : options) {
            if (value.is_string() && value.get<std::string>() == name) return e;
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        fail(at, "expected one of " + list + ", found " + shorten(value));
    }

    SynthRecipe::Envelope envelope(const Json& j, const std::string& at) const {
        SynthRecipe::Envelope e;
        if (j.is_number()) {
            // A struck sound that dies away over the given time.
            e.attack = 0.001;
            e.decay = number(j, at, 0.001, SynthRecipe::maxDuration);
            e.sustain = 0;
            return e;
        }
        objectWithKeys(j, at, {"attack", "decay", "sustain", "release"});
        // The field's own value is passed as the fallback, so a key left out keeps the default
        // from Envelope.
        e.attack = number(j, "attack", at, 0, SynthRecipe::maxDuration, e.attack);
        e.decay = number(j, "decay", at, 0, SynthRecipe::maxDuration, e.decay);
        e.sustain = number(j, "sustain", at, 0, 1, e.sustain);
        e.release = number(j, "release", at, 0, SynthRecipe::maxDuration, e.release);
        return e;
    }

    // Writes into the layer directly. Type and cutoff are required because a filter has no useful
    // default for them; resonance keeps the layer's own.
    void filter(const Json& j, const std::string& at, SynthRecipe::Layer& layer) const {
        objectWithKeys(j, at, {"type", "cutoff", "resonance"});
        if (!j.contains("type")) fail(key(at, "type"), "missing (lowpass or highpass)");
        layer.filter = choice<SynthRecipe::Filter>(
            j["type"], key(at, "type"), {{"lowpass", SynthRecipe::Filter::LowPass}, {"highpass", SynthRecipe::Filter::HighPass}});
        if (!j.contains("cutoff")) fail(key(at, "cutoff"), "missing (Hz)");
        layer.cutoff = number(j["cutoff"], key(at, "cutoff"), 10, maxHz);
        layer.resonance = number(j, "resonance", at, 0.1, 20, layer.resonance);
    }

    SynthRecipe::Note note(const Json& j, const std::string& at, double beatsInSound) const {
        objectWithKeys(j, at, {"at", "length", "pitch", "gain"});
        SynthRecipe::Note n;
        if (!j.contains("at")) fail(key(at, "at"), "missing (the beat the note starts on)");
        n.at = number(j["at"], key(at, "at"), 0, maxBeats);
        // Only the start has to lie inside the sound. A note may run past the end, where addVoice
        // cuts it off.
        if (n.at >= beatsInSound) fail(key(at, "at"), "the note starts after the sound ends (beat " + show(beatsInSound) + ")");
        if (!j.contains("length")) fail(key(at, "length"), "missing (beats)");
        n.length = number(j["length"], key(at, "length"), 0.001, maxBeats);
        if (!j.contains("pitch")) fail(key(at, "pitch"), "missing (a note name like \"A4\" or a MIDI number)");
        const Json& pitch = j["pitch"];
        // Stays empty for a fraction such as 60.5, a number outside 0-127, an unreadable name or
        // another type, so that one error covers them all.
        std::optional<int> midi;
        if (pitch.is_number_integer() && pitch.get<long long>() >= 0 && pitch.get<long long>() <= 127) midi = pitch.get<int>();
        if (pitch.is_string()) midi = midiOf(pitch.get<std::string>());
        if (!midi)
            fail(key(at, "pitch"),
                 "expected a note name like \"C#4\" or \"Bb3\" (octaves -1 to 9) or a MIDI number 0-127, found " + shorten(pitch));
        n.midi = *midi;
        n.gain = number(j, "gain", at, 0, maxGain, n.gain);
        return n;
    }

    // A layer is either a list of notes or a single voice. The notes branch returns early, leaving
    // the single voice's frequency, start and length unread. The recipe's duration and tempo must
    // already be set, as the checks here depend on them.
    SynthRecipe::Layer layer(const Json& j, const std::string& at, const SynthRecipe& recipe, bool hasTempo) const {
        objectWithKeys(j, at, {"wave", "frequency", "sweepTo", "start", "length", "envelope", "filter", "gain", "notes"});
        SynthRecipe::Layer l;
        if (!j.contains("wave")) fail(key(at, "wave"), "missing (sine, square, saw, triangle or noise)");
        l.wave = choice<SynthRecipe::Wave>(j["wave"], key(at, "wave"),
                                           {{"sine", SynthRecipe::Wave::Sine},
                                            {"square", SynthRecipe::Wave::Square},
                                            {"saw", SynthRecipe::Wave::Saw},
                                            {"triangle", SynthRecipe::Wave::Triangle},
                                            {"noise", SynthRecipe::Wave::Noise}});
        if (j.contains("envelope")) l.envelope = envelope(j["envelope"], key(at, "envelope"));
        if (j.contains("filter")) filter(j["filter"], key(at, "filter"), l);
        l.gain = number(j, "gain", at, 0, maxGain, l.gain);

        if (j.contains("notes")) {
            for (const char* timing : {"frequency", "sweepTo", "start", "length"}) {
                if (j.contains(timing)) fail(key(at, timing), "a layer with notes takes its pitch and timing from the notes");
            }
            if (!hasTempo) fail(key(at, "notes"), "notes need a \"tempo\" (beats per minute) at the top of the recipe");
            const Json& notes = j["notes"];
            if (!notes.is_array() || notes.empty() || notes.size() > maxNotes) {
                fail(key(at, "notes"), "expected a list of 1 to " + std::to_string(maxNotes) + " notes");
            }
            // A sound of 4 s at tempo 120 has 8 beats, so a note at beat 7.5 is accepted and one
            // at beat 8 is not.
            const double beatsInSound = recipe.duration * recipe.tempo / 60;
            for (std::size_t i = 0; i < notes.size(); ++i) l.notes.push_back(note(notes[i], key(key(at, "notes"), i), beatsInSound));
            return l;
        }
        const bool tone = l.wave != SynthRecipe::Wave::Noise;
        if (tone && !j.contains("frequency")) fail(key(at, "frequency"), "missing (Hz), or give the layer notes");
        // Only noise gets past the check above without a frequency. It keeps 0, which addVoice
        // takes as a new random value for every sample.
        l.frequency = number(j, "frequency", at, 1, maxHz, 0);
        l.sweepTo = optionalNumber(j, "sweepTo", at, 1, maxHz);
        if (l.sweepTo && l.frequency == 0) fail(key(at, "sweepTo"), "a sweep needs a \"frequency\" to start from");
        l.start = number(j, "start", at, 0, SynthRecipe::maxDuration, 0);
        if (l.start >= recipe.duration) fail(key(at, "start"), "the layer starts after the sound ends (" + show(recipe.duration) + " s)");
        l.length = optionalNumber(j, "length", at, 0.001, SynthRecipe::maxDuration);
        return l;
    }

private:
    const std::string& file_;
};

// Without a length, a layer's voice holds until its release ends with the sound.
double gateOf(const SynthRecipe::Layer& layer, double duration) {
    // With a duration of 2 s, a start at 0.5 and a release of 0.3, the gate is 1.2 s. The floor of
    // 0.001 keeps it positive when the release is longer than the time left, as addVoice divides
    // by it.
    return layer.length.value_or(std::max(duration - layer.start - layer.envelope.release, 0.001));
}

// The seconds of synthesis a layer costs: each voice until the sound ends.
double voiceSeconds(const SynthRecipe& recipe, const SynthRecipe::Layer& layer) {
    // At tempo 120 a beat is 0.5 s. A note at beat 2, one beat long with a release of 0.2, would
    // take 0.7 s, but in a sound of 1.5 s it counts only the 0.5 s that remain.
    auto span = [&](double start, double gate) { return std::min(gate + layer.envelope.release, recipe.duration - start); };
    if (layer.notes.empty()) return span(layer.start, gateOf(layer, recipe.duration));
    const double beat = 60 / recipe.tempo;
    double sum = 0;
    for (const auto& n : layer.notes) sum += span(n.at * beat, n.length * beat);
    return sum;
}

// Every wave but the square starts its cycle at 0 going up, so that a voice
// without an attack does not begin with a click.
double oscillator(SynthRecipe::Wave wave, double phase) {
    // Expects a phase in [0, 1) and returns a value in [-1, 1]. The saw makes its jump from 1 to
    // -1 in mid-cycle, at 0.5. Noise has no shape here, since addVoice draws its values itself.
    switch (wave) {
        case SynthRecipe::Wave::Sine: return std::sin(2 * std::numbers::pi * phase);
        case SynthRecipe::Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
        case SynthRecipe::Wave::Saw: return phase < 0.5 ? 2 * phase : 2 * phase - 2;
        case SynthRecipe::Wave::Triangle: return phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
        case SynthRecipe::Wave::Noise: break;
    }
    return 0;
}

// Adds one voice into `out`: a tone (or noise) from `start` seconds, gliding
// exponentially from `fromHz` to `toHz` over its gate time.
void addVoice(std::vector<float>& out, const SynthRecipe::Layer& layer, double start, double gate, double fromHz, double toHz, double gain,
              Random& noise) {
    constexpr double rate = SynthRecipe::sampleRate;
    const auto first = static_cast<std::size_t>(std::lround(start * rate));
    const auto count = static_cast<std::size_t>(std::lround((gate + layer.envelope.release) * rate));
    // Multiplying by this once per sample reaches toHz after gate * rate samples. Equal ends are
    // handled apart, which also keeps noise without a frequency from dividing 0 by 0.
    const double glidePerSample = toHz == fromHz ? 1.0 : std::pow(toHz / fromHz, 1.0 / (gate * rate));
    const bool isNoise = layer.wave == SynthRecipe::Wave::Noise;
    double hz = fromHz;
    double phase = 0;
    double held = noise.range(-1.0f, 1.0f);
    // The second test ends the voice with the buffer, even in the middle of its release.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double value = isNoise ? held : oscillator(layer.wave, phase);
        out[first + i] += static_cast<float>(value * gain * layer.envelope.level(t, gate));
        // The phase is summed step by step and not computed from t, so that it stays continuous
        // while the pitch glides.
        phase += hz / rate;
        // Noise draws a new value each cycle of its rate, or every sample without one.
        if (isNoise && (hz <= 0 || phase >= 1)) held = noise.range(-1.0f, 1.0f);
        // Wrapping comes after the noise test, which needs to see the phase reach 1. At a rate of
        // 44100, noise at 441 Hz gains 0.01 per sample and so holds each value for about 100
        // samples.
        phase -= std::floor(phase);
        // The glide stops with the gate, so the release stays at the pitch reached.
        if (t < gate) hz *= glidePerSample;
    }
}

// A second-order low- or high-pass (the usual "cookbook" biquad).
void applyFilter(std::vector<float>& samples, const SynthRecipe::Layer& layer) {
    // The cutoff as an angle per sample. A higher resonance makes alpha smaller and the peak at
    // the cutoff sharper.
    const double w = 2 * std::numbers::pi * layer.cutoff / SynthRecipe::sampleRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2 * layer.resonance);
    const bool low = layer.filter == SynthRecipe::Filter::LowPass;
    // Both types share the a coefficients and differ only here. For the low-pass, the b values and
    // the a values both add up to 2 * (1 - cosW), so a constant input keeps its level; for the
    // high-pass the b values add up to 0, which removes it.
    const double b1 = low ? 1 - cosW : -(1 + cosW);
    const double b0 = std::abs(b1) / 2;
    const double b2 = b0;
    const double a0 = 1 + alpha;
    const double a1 = -2 * cosW;
    const double a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        const double x = s;
        const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // The older values move first; the other way round, x2 and y2 would lose the sample they
        // have to remember.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

}  // namespace

// The loudness at t seconds into a voice whose gate lasts `gate` seconds: attack, decay and
// sustain while the gate is open, then the release.
double SynthRecipe::Envelope::level(double t, double gate) const {
    auto held = [&](double x) {
        // A zero attack or decay never enters its branch, so neither is divided by.
        if (x < attack) return x / attack;
        x -= attack;
        if (x < decay) {
            // Rescaled to run from exactly 1 to exactly 0, so the curve meets the sustain level
            // without a step. Halfway through the decay about 0.076 of the fall is left.
            const double fall = (std::exp(-decaySteepness * x / decay) - std::exp(-decaySteepness)) / (1 - std::exp(-decaySteepness));
            return sustain + (1 - sustain) * fall;
        }
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0 || t >= gate + release) return 0;
    // Fades from the level reached when the gate closed, so a note that ends during its attack
    // does not jump. With a gate of 1 and a release of 0.5, t = 1.25 gives half that level.
    return held(gate) * (1 - (t - gate) / release);
}

SynthRecipe SynthRecipe::read(const Json& j, const std::string& file) {
    Reader r(file);
    r.objectWithKeys(j, "", {"format", "version", "duration", "gain", "tempo", "layers"});
    if (j.value("format", "") != recipeFormat) r.fail("/format", std::string("expected \"") + recipeFormat + "\"");
    // On a const Json, operator[] needs the key to exist, so contains is asked first here and
    // below.
    if (!j.contains("version") || j["version"] != recipeVersion) r.fail("/version", "expected " + std::to_string(recipeVersion));
    SynthRecipe recipe;
    if (!j.contains("duration")) r.fail("/duration", "missing (seconds)");
    // Duration and tempo are read before the layers, whose checks use them.
    recipe.duration = r.number(j["duration"], "/duration", 0.001, maxDuration);
    recipe.gain = r.number(j, "gain", "", 0, maxGain, recipe.gain);
    recipe.tempo = r.number(j, "tempo", "", 20, 400, 0);
    const Json* layers = j.contains("layers") ? &j["layers"] : nullptr;
    if (!layers || !layers->is_array() || layers->empty() || layers->size() > maxLayers) {
        r.fail("/layers", "expected a list of 1 to " + std::to_string(maxLayers) + " layers");
    }
    double work = 0;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        recipe.layers.push_back(r.layer((*layers)[i], key("/layers", i), recipe, j.contains("tempo")));
        work += voiceSeconds(recipe, recipe.layers.back());
    }
    // Limits on single values are not enough: many long notes, each within range, could still add
    // up to a very slow render.
    if (work > maxVoiceSeconds)
        r.fail("/layers", "the voices add up to " + show(work) + " s of synthesis, more than " + show(maxVoiceSeconds) + " s");
    return recipe;
}

PcmSound SynthRecipe::render() const {
    // The length comes from the duration alone; voices never extend it.
    const auto total = static_cast<std::size_t>(std::lround(duration * sampleRate));
    std::vector<float> mix(total, 0.0f);
    std::vector<float> voices(total);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        // addVoice adds to what is there, so the previous layer has to be cleared out.
        std::fill(voices.begin(), voices.end(), 0.0f);
        // Each layer has its own generator, so its noise does not depend on how much the layers
        // before it drew. The notes within a layer share it and draw on in turn.
        Random noise(noiseSeed + i);
        if (layer.notes.empty()) {
            addVoice(voices, layer, layer.start, gateOf(layer, duration), layer.frequency, layer.sweepTo.value_or(layer.frequency), 1,
                     noise);
        } else {
            const double beat = 60 / tempo;
            for (const Note& n : layer.notes)
                addVoice(voices, layer, n.at * beat, n.length * beat, hzOf(n.midi), hzOf(n.midi), n.gain, noise);
        }
        // Runs once over the layer's summed voices, so the filter's ringing carries from one note
        // into the next.
        if (layer.filter != Filter::None) applyFilter(voices, layer);
        for (std::size_t s = 0; s < total; ++s) mix[s] += voices[s] * static_cast<float>(layer.gain);
    }
    PcmSound sound;
    sound.sampleRate = sampleRate;
    sound.samples.resize(total);
    for (std::size_t s = 0; s < total; ++s) {
        // Layers can add up past full scale, and clamping comes before the conversion so that loud
        // peaks flatten and do not wrap round. The results span -32767 to 32767.
        const double v = std::clamp(mix[s] * gain, -1.0, 1.0);
        sound.samples[s] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return sound;
}

}  // namespace engine
