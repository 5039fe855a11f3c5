#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"
#include "engine/core/FieldContext.h"

namespace engine {

// A sound described as voices to synthesise, read from
// content/sounds/<name>.json (docs/sounds.md describes the format).
// Rendering is deterministic: noise comes from fixed seeds, so one recipe
// always gives the same samples.
class SynthRecipe {
public:
    static constexpr int sampleRate = 44100;
    static constexpr double maxDuration = 60;

    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class Filter { None, LowPass, HighPass };

    // Seconds and levels; a voice holds for its gate time, then releases.
    struct Envelope {
        double attack = 0;
        double decay = 0;
        double sustain = 1;
        double release = 0;

        // The level `t` seconds into a voice whose gate lasts `gate` seconds.
        double level(double t, double gate) const;
    };

    struct Note {
        double at = 0;      // beats
        double length = 1;  // beats
        int midi = 69;
        double gain = 1;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        double frequency = 0;  // Hz; on noise, the rate of new values (0: every sample)
        std::optional<double> sweepTo;
        double start = 0;              // seconds
        std::optional<double> length;  // gate seconds; absent: the release ends with the sound
        Envelope envelope;
        Filter filter = Filter::None;
        double cutoff = 0;
        double resonance = 0.7071;
        double gain = 1;
        std::vector<Note> notes;  // when given, one voice per note
    };

    double duration = 0;  // seconds
    double gain = 1;
    double tempo = 0;  // beats per minute, for layers with notes
    std::vector<Layer> layers;

    // Throws ContentError naming `file` and the JSON path at fault.
    static SynthRecipe read(const Json& j, const std::string& file);
    PcmSound render() const;
};

}  // namespace engine
