#include "content/ParticlePresets.h"

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

struct Look {
    ParticlePreset preset;
    bool idle;       // a steady trickle that never ends; else one burst at the start
    float amount;    // particles in the burst, or per second
    float lifetime;  // seconds
    float speed, size, spread;
    float gravity;  // along y
    std::vector<unsigned> colors;
};

using P = ParticlePreset;
// preset, idle, amount, lifetime, speed, size, spread, gravity, colours
// clang-format off
const Look kLooks[] = {
    {P::GemSparkle, false, 18, 0.5f, 1.8f, 0.07f, 1, -1, {0xffe066, 0xffffff, 0x7df9ff}},
    {P::Confetti, false, 70, 1.4f, 4.5f, 0.08f, 0.45f, -5,
     {0xff5d8f, 0xffd23f, 0x3bceac, 0x4d9de0, 0xa463f2, 0xffffff}},
    {P::Dust, false, 22, 0.9f, 1.2f, 0.22f, 0.8f, 0.4f, {0xe8e0d2, 0xd6cbb8, 0xf4efe6}},
    {P::Feathers, false, 26, 1.6f, 1.6f, 0.07f, 1, -0.7f, {0xffffff, 0xfdf1e4, 0xf7d6d0}},
    {P::WoodChips, false, 24, 0.9f, 3, 0.06f, 0.7f, -7, {0xc58a55, 0x8a5a34, 0xe2b07a}},
    {P::Sand, false, 40, 0.9f, 2.6f, 0.07f, 0.6f, -7, {0xf1dcae, 0xe3c68c, 0xfff0cc}},
    {P::Leaves, false, 20, 1.3f, 2.2f, 0.09f, 0.6f, -1.5f, {0x5fa35f, 0x8cc56b, 0xd9b44a}},
    {P::Shards, false, 24, 0.8f, 3.2f, 0.05f, 1, -8, {0xfff1cf, 0xffffff, 0xf2c6c2}},
    {P::NeonSparks, false, 36, 0.7f, 4, 0.06f, 1, -3, {0xff3ec8, 0x38e8ff, 0xffffff}},
    {P::LampGlow, true, 5, 1.6f, 0.25f, 0.05f, 0.5f, 0.15f, {0xffe9a8, 0xfff6dc}},
    {P::NeonShimmer, true, 8, 1.0f, 0.5f, 0.06f, 1, 0.2f, {0xff3ec8, 0x38e8ff}},
};
// clang-format on

}  // namespace

void ApplyParticlePreset(ParticleSystem& p, ParticlePreset preset) {
    for (const Look& look : kLooks) {
        if (look.preset != preset) continue;
        p.loop = look.idle;
        p.rate = look.idle ? look.amount : 0;
        p.bursts.clear();
        if (!look.idle) p.bursts.push_back({0, static_cast<int>(look.amount)});
        p.startLifetime = look.lifetime;
        // A burst is shown as long as its particles live; a trickle's emission loops every second.
        p.duration = look.idle ? 1 : look.lifetime;
        p.startSpeed = look.speed;
        p.startSize = look.size;
        p.spread = look.spread;
        p.gravity = {0, look.gravity, 0};
        p.colors.clear();
        for (unsigned rgb : look.colors)
            p.colors.push_back(Color::FromRgb(rgb));
        return;
    }
    Log::Error("Particle preset {} is not in the table; the effect keeps its look",
               static_cast<int>(preset));
}

}  // namespace pp
