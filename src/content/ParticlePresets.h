#pragma once
// The particle looks of the run's props: what flies when a gem is taken or an obstacle is
// smashed, and the small idle effects some obstacles show while they wait. Bursts last as long as
// their particles live, so whoever hides the effect after its duration never cuts one short.

namespace pp {

class ParticleSystem;

enum class ParticlePreset {
    GemSparkle,   // a gem taken: a quick star of gold and white
    Confetti,     // a celebration: many colours, thrown up, falling
    Dust,         // something heavy knocked over: a soft puff that rises
    Feathers,     // cushions: white flakes drifting down
    WoodChips,    // logs and stumps
    Sand,         // a sandcastle falling apart
    Leaves,       // a startled animal in the forest
    Shards,       // a lamp breaking: pale glass bits
    NeonSparks,   // a neon prop smashed: fast magenta and cyan
    LampGlow,     // idle: warm motes rising from a lamp shade
    NeonShimmer,  // idle: slow glints around a neon prop
};

// Sets the whole definition of `particles` to the preset (loops and rates included).
void ApplyParticlePreset(ParticleSystem& particles, ParticlePreset preset);

}  // namespace pp
