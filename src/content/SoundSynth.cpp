/*
 * Renders a SoundRecipe to float samples. ForEachNote works out which notes sound, where and how
 * loud; RenderNote adds each of them to a shared mix; Synthesize then scales the mix to the wanted
 * peak and fades its end. RenderedNoteSamples walks the same notes without rendering, so the cost
 * it reports belongs to exactly the notes Synthesize would play. Noise is seeded from the clip's
 * name and the note's place, so the same recipe and rate give the same sound again.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pp {
namespace {

constexpr int kTableSize = 4096;
// Pitch, filter and vibrato move at this many samples a step: smooth to the ear, cheap to run.
constexpr int kControlBlock = 32;
// At 48000 Hz this is 240 samples.
constexpr float kEndFadeSeconds = 0.005f;
// A ten-thousandth of full level, or -80 dB.
constexpr float kInaudible = 1e-4f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Built on first use. The extra last entry closes the turn, so interpolating from entry 4095 can
// read its right neighbour without a wrap.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

// phase in [0, 1)
inline float Sine(const std::array<float, kTableSize + 1>& table, double phase) {
    // A phase of 0.25 lands on entry 1024, the crest. A phase of 1 would read past the table,
    // hence the calls to Wrap.
    const double x = phase * kTableSize;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return table[i] + frac * (table[i + 1] - table[i]);
}

// Rounds off the corner of a jump, so square and saw waves do not alias into hiss.
inline float PolyBlep(float t, float dt) {
    // `t` is the phase and `dt` the phase step of one sample. The result is nonzero only within
    // one step of the jump: it climbs from 0 to 1 just before it and from -1 to 0 just after.
    if (t < dt) {
        const float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
        const float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0;
}

// Also right for negative phases: -0.25 becomes 0.75.
inline double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Written out and not left to std::hash, whose values may differ between libraries and would
// change the noise. The unsigned char keeps bytes above 127 from being sign-extended.
uint32_t HashName(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The state must not be 0: shifts and xors would keep it there and the output would stick at -1.
// Values run from about -1 to 1.
struct Noise {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// The share of the distance to the input that a one-pole filter covers per sample; 1000 Hz at
// 44100 gives about 0.13. The cutoff is capped at 45 percent of the rate, so 20000 Hz at a rate of
// 8000 acts as 3600.
float OnePoleCoefficient(float cutoff, int sampleRate) {
    const float limited = std::min(cutoff, 0.45f * static_cast<float>(sampleRate));
    return 1.0f - std::exp(static_cast<float>(-kTwoPi) * limited / static_cast<float>(sampleRate));
}

// One note placed in the clip: `start` counts from the clip's beginning, and `seed` matters to
// noise voices only.
struct Note {
    int start = 0;  // sample
    int count = 0;  // samples
    float frequency = 0;
    float amplitude = 1;
    uint32_t seed = 1;
};

// Phases are 32-bit fixed point: one turn is 2^32, so wrapping is free and exact.
constexpr double kTurn = 4294967296.0;
// The top 12 bits of a phase pick the table entry and the low 20 bits are the fraction between two
// entries.
constexpr int kTableBits = 12;
static_assert(kTableSize == 1 << kTableBits);
constexpr float kFracScale = 1.0f / static_cast<float>(1u << (32 - kTableBits));
constexpr float kPhaseScale = static_cast<float>(1.0 / kTurn);

inline float SineAt(const std::array<float, kTableSize + 1>& table, uint32_t phase) {
    const uint32_t i = phase >> (32 - kTableBits);
    const float frac = static_cast<float>(phase & ((1u << (32 - kTableBits)) - 1)) * kFracScale;
    return table[i] + frac * (table[i + 1] - table[i]);
}

template <SynthWave W>
inline float Oscillator(const std::array<float, kTableSize + 1>& table, uint32_t phase, float dt) {
    if constexpr (W == SynthWave::Sine) {
        (void)dt;
        return SineAt(table, phase);
    } else if constexpr (W == SynthWave::Triangle) {
        (void)table;
        (void)dt;
        const float p = static_cast<float>(phase) * kPhaseScale;
        // Starts at its top, 1, and reaches -1 half a turn later; the attack begins at 0, so this
        // does not click.
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    } else if constexpr (W == SynthWave::Square) {
        (void)table;
        const float p = static_cast<float>(phase) * kPhaseScale;
        // The square also drops at half a turn. Adding 0x80000000 moves that edge to phase 0,
        // where PolyBlep looks for it; the sum wraps by design.
        const float half = static_cast<float>(phase + 0x80000000u) * kPhaseScale;
        return (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(half, dt);
    } else {
        (void)table;
        const float p = static_cast<float>(phase) * kPhaseScale;
        // The saw jumps down where the square jumps up, hence the opposite sign.
        return 2.0f * p - 1.0f - PolyBlep(p, dt);
    }
}

// Adds every partial of one block, partial by partial (a tight loop per wave kind).
template <SynthWave W>
void AddPartials(const std::vector<SynthPartial>& partials, std::vector<uint32_t>& phases,
                 double phaseStep, float* block, int count) {
    const auto& table = SineTable();
    for (size_t k = 0; k < partials.size(); ++k) {
        const double turns = phaseStep * partials[k].ratio;
        // With ratio 64 on 440 Hz at 44100, turns is 0.64 and the partial is left out. The test
        // also keeps `step` inside 32 bits and the two PolyBlep ranges apart. The phase stands
        // still meanwhile.
        if (turns >= 0.5) continue;  // above the highest frequency the clip can hold
        const uint32_t step = static_cast<uint32_t>(turns * kTurn);
        const float dt = static_cast<float>(turns);
        const float amplitude = partials[k].amplitude;
        uint32_t p = phases[k];
        for (int i = 0; i < count; ++i) {
            block[i] += amplitude * Oscillator<W>(table, p, dt);
            p += step;
        }
        phases[k] = p;
    }
}

void RenderNote(const SynthVoice& v, const Note& note, int sampleRate, float* out) {
    const auto& table = SineTable();
    const double sr = sampleRate;
    std::vector<uint32_t> phases(v.partials.size(), 0u);
    Noise noise{note.seed ? note.seed : 1u};

    // At least one sample, so the note starts from level 0.
    const int attack = std::max(1, static_cast<int>(std::lround(v.attack * sr)));
    const int release =
        std::min(note.count, std::max(1, static_cast<int>(std::lround(v.release * sr))));
    // Release is at least 1, as it is a divisor below, and at most the whole note, so this cannot
    // be negative.
    const int releaseStart = note.count - release;
    // Multiplied in once per sample after the attack: the level is down to 1/e after v.decay
    // seconds.
    const float decayFactor =
        v.decay > 0 ? std::exp(static_cast<float>(-1.0 / (v.decay * sr))) : 1.0f;
    float decayLevel = 1;

    // Without an end value the ratio is 1 and the cutoff stays put.
    const float lowpassEnd = v.lowpassEnd > 0 ? v.lowpassEnd : v.lowpass;
    // Filter memory carries over from block to block; resetting it would click at the block edges.
    float lp1 = 0, lp2 = 0, hp1 = 0, hp2 = 0;
    const float highpassA = v.highpass > 0 ? OnePoleCoefficient(v.highpass, sampleRate) : 0;
    float block[kControlBlock];

    for (int start = 0; start < note.count; start += kControlBlock) {
        // Decayed past hearing: the rest of the note is silence, so it ends here.
        if (start >= attack && decayLevel < kInaudible) break;
        const int count = std::min(kControlBlock, note.count - start);
        const double progress = static_cast<double>(start) / note.count;
        // The bend grows evenly over the note: at 12 semitones it is 6 halfway, a factor of 1.41,
        // and nears an octave at the end.
        double semitones = v.bend * progress;
        if (v.vibratoRate > 0 && v.vibratoDepth != 0)
            semitones += v.vibratoDepth * Sine(table, Wrap(v.vibratoRate * start / sr));
        const double phaseStep = note.frequency * std::exp2(semitones / 12.0) / sr;

        std::fill(block, block + count, 0.0f);
        switch (v.wave) {
            case SynthWave::Sine:
                AddPartials<SynthWave::Sine>(v.partials, phases, phaseStep, block, count);
                break;
            case SynthWave::Triangle:
                AddPartials<SynthWave::Triangle>(v.partials, phases, phaseStep, block, count);
                break;
            case SynthWave::Square:
                AddPartials<SynthWave::Square>(v.partials, phases, phaseStep, block, count);
                break;
            case SynthWave::Saw:
                AddPartials<SynthWave::Saw>(v.partials, phases, phaseStep, block, count);
                break;
            // Noise ignores partials and pitch, so bend and vibrato do not affect it.
            case SynthWave::Noise:
                for (int i = 0; i < count; ++i)
                    block[i] = noise.Next();
                break;
        }

        if (v.lowpass > 0) {
            // Moves by equal ratios, as pitch is heard: a sweep from 8000 to 2000 Hz is at 4000
            // halfway.
            const float cutoff =
                v.lowpass * std::pow(lowpassEnd / v.lowpass, static_cast<float>(progress));
            const float a = OnePoleCoefficient(cutoff, sampleRate);
            for (int i = 0; i < count; ++i) {
                lp1 += a * (block[i] - lp1);
                lp2 += a * (lp1 - lp2);
                block[i] = lp2;
            }
        }
        if (v.highpass > 0) {
            for (int i = 0; i < count; ++i) {
                float x = block[i];
                // Each pass subtracts a lowpassed copy, which leaves the highs; two passes make
                // the slope steeper.
                hp1 += highpassA * (x - hp1);
                x -= hp1;
                hp2 += highpassA * (x - hp2);
                block[i] = x - hp2;
            }
        }

        for (int i = 0; i < count; ++i) {
            const int t = start + i;
            float env = t < attack ? static_cast<float>(t) / attack : decayLevel;
            if (t >= attack) decayLevel *= decayFactor;
            if (t >= releaseStart) {
                const double r = static_cast<double>(t - releaseStart) / release;  // 0..1
                // The table is read from its crest to its trough, so the factor goes from 1
                // through 0.5 at the middle towards 0. The decay keeps running underneath.
                env *= 0.5f * (1.0f + Sine(table, Wrap(0.25 + 0.5 * r)));          // cosine fade
            }
            out[t] += note.amplitude * env * block[i];
        }
    }
}

// Calls each(voice, note) for every note of the recipe that sounds inside its `total` samples,
// in the order they are mixed.
template <class Each>
void ForEachNote(const SoundRecipe& recipe, int sampleRate, int total, Each&& each) {
    const uint32_t nameSeed = HashName(recipe.name);
    for (size_t vi = 0; vi < recipe.voices.size(); ++vi) {
        const SynthVoice& v = recipe.voices[vi];
        // A noise voice without notes still bursts once, from its start.
        const size_t noteCount = v.notes.empty() && v.wave == SynthWave::Noise ? 1 : v.notes.size();
        float amplitude = v.gain;
        // The amplitude is updated in the loop header so that `continue` still applies it: a
        // skipped note does not change the gain of the next.
        for (size_t ni = 0; ni < noteCount; ++ni, amplitude *= v.noteGain) {
            const float startSeconds = v.at + v.step * static_cast<float>(ni);
            Note note;
            note.start = static_cast<int>(std::lround(startSeconds * sampleRate));
            if (note.start < 0 || note.start >= total) continue;
            // A noteLength of 0 means until the clip ends. Longer notes are cut at the clip's end,
            // so start + count never exceeds `total`.
            const float seconds = v.noteLength > 0 ? v.noteLength : recipe.length - startSeconds;
            note.count =
                std::min(static_cast<int>(std::lround(seconds * sampleRate)), total - note.start);
            if (note.count <= 0) continue;
            note.frequency = v.notes.empty() ? 0 : v.notes[ni];
            note.amplitude = amplitude;
            // Voice and note numbers enter the seed, so that repeated bursts in one clip do not
            // sound identical.
            note.seed = nameSeed ^ static_cast<uint32_t>(vi * 7919u + ni * 104729u + 1u);
            each(v, note);
        }
    }
}

// Rounds the way MakeSynthesizedClip does; change both together or the clip's stated length is
// off.
int SampleCount(const SoundRecipe& recipe, int sampleRate) {
    return std::max(0, static_cast<int>(std::lround(recipe.length * sampleRate)));
}

}  // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const int total = SampleCount(recipe, sampleRate);
    std::vector<float> mix(static_cast<size_t>(total), 0.0f);
    if (total == 0 || sampleRate <= 0) return mix;
    ForEachNote(recipe, sampleRate, total, [&](const SynthVoice& v, const Note& note) {
        RenderNote(v, note, sampleRate, mix.data() + note.start);
    });

    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    // A silent mix is left alone, as there is nothing to divide by. Otherwise a peak of 2.5 with a
    // wanted 0.5 scales by 0.2, so voice gains set the balance between voices and not the final
    // loudness.
    if (peak > 0) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / peak;
        for (float& s : mix)
            s *= scale;
    }
    // Whatever the voices do, the clip ends at rest: no click when it stops.
    const int fade = std::min(total, static_cast<int>(std::lround(kEndFadeSeconds * sampleRate)));
    // Runs backwards from the last sample, which becomes exactly 0.
    for (int i = 0; i < fade; ++i)
        mix[static_cast<size_t>(total - 1 - i)] *= static_cast<float>(i) / fade;
    return mix;
}

// An upper bound: a note that decays early counts at its full length, although RenderNote stops
// sooner.
int64_t RenderedNoteSamples(const SoundRecipe& recipe, int sampleRate) {
    const int total = SampleCount(recipe, sampleRate);
    if (total == 0 || sampleRate <= 0) return 0;
    int64_t rendered = 0;
    ForEachNote(recipe, sampleRate, total,
                [&](const SynthVoice&, const Note& note) { rendered += note.count; });
    return rendered;
}

// Takes a capital letter, an optional # or b, and one octave digit; anything else gives 0. "Bb3"
// is semitone 10, midi 58, about 233 Hz.
float NoteFrequency(const std::string& name) {
    // Indexed from A, but octaves begin at C, so A and B sit at 9 and 11.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return 0;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character may remain. The size is tested first, so "A#" is refused without
    // reading past its end, and so is "A10".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
    const int octave = name[i] - '0';
    // An accidental may cross the octave: "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace pp
