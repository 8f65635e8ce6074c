#pragma once
// Sound effects made from a few oscillators: each voice plays a run of notes (a chord when they
// start together, an arpeggio when they are spaced), shaped by an envelope, bent in pitch and
// filtered. Plain arithmetic, no library; the same recipe always gives the same samples.

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };

struct SynthPartial {
    float ratio = 1;  // of the note's frequency
    float amplitude = 1;
};

struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    std::vector<float> notes;  // Hz; for noise they only retrigger the burst
    float at = 0;              // seconds from the clip start to the first note
    float step = 0;            // seconds between note starts (0: a chord)
    float noteLength = 0;      // seconds; 0: to the end of the clip
    float attack = 0.002f;     // linear rise, seconds
    float decay = 0;           // exponential fall after the attack (time constant, s); 0: none
    float release = 0.01f;     // smooth fade over the end of each note, seconds
    float gain = 1;
    float noteGain = 1;      // each later note is this much softer (or louder)
    float bend = 0;          // semitones over the note's length
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    float lowpass = 0;       // Hz at the note start; 0: none
    float lowpassEnd = 0;    // Hz at the note end (exponential sweep); 0: the same
    float highpass = 0;      // Hz; 0: none
    std::vector<SynthPartial> partials{{1, 1}};
};

struct SoundRecipe {
    std::string name;
    float length = 0.5f;  // seconds; nothing sounds past it
    float peak = 0.8f;    // the loudest sample after normalising, 0..1
    std::vector<SynthVoice> voices;
};

// Mono samples in -peak..peak, exactly round(length * sampleRate) of them, fading to zero at
// the end. Noise is seeded from the recipe's name, so a recipe is reproducible on its own.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);

// The samples the recipe's notes render, every voice's added up: what making the clip costs
// (each of them runs the voice's oscillators, filters and envelope once).
int64_t RenderedNoteSamples(const SoundRecipe& recipe, int sampleRate);

// "A4" = 440 Hz; "C#5", "Eb3"; octaves 0-9. Returns 0 for a name it does not know.
float NoteFrequency(const std::string& name);

}  // namespace pp
