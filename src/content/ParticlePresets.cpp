#include "content/ParticlePresets.h"

#include "platform/render/ParticleSystem.h"

namespace pp {
namespace {

Color Hex(unsigned rgb) {
    return Color::FromRgb(rgb);
}

// A one-off burst of `count` that stays shown while its particles live.
void Burst(ParticleSystem& p, int count, float lifetime) {
    p.loop = false;
    p.rate = 0;
    p.bursts = {{0, count}};
    p.startLifetime = lifetime;
    p.duration = lifetime;
}

// A steady trickle that never ends.
void Trickle(ParticleSystem& p, float rate, float lifetime) {
    p.loop = true;
    p.rate = rate;
    p.bursts.clear();
    p.startLifetime = lifetime;
    p.duration = 1;
}

}  // namespace

void ApplyParticlePreset(ParticleSystem& p, ParticlePreset preset) {
    // Every field a preset may leave alone goes back to the small white puff first.
    p.spread = 1;
    p.gravity = {0, -4, 0};
    switch (preset) {
        case ParticlePreset::GemSparkle:
            Burst(p, 18, 0.5f);
            p.startSpeed = 1.8f;
            p.startSize = 0.07f;
            p.gravity = {0, -1, 0};
            p.colors = {Hex(0xffe066), Hex(0xffffff), Hex(0x7df9ff)};
            break;
        case ParticlePreset::Confetti:
            Burst(p, 70, 1.4f);
            p.startSpeed = 4.5f;
            p.startSize = 0.08f;
            p.spread = 0.45f;
            p.gravity = {0, -5, 0};
            p.colors = {Hex(0xff5d8f), Hex(0xffd23f), Hex(0x3bceac),
                        Hex(0x4d9de0), Hex(0xa463f2), Hex(0xffffff)};
            break;
        case ParticlePreset::Dust:
            Burst(p, 22, 0.9f);
            p.startSpeed = 1.2f;
            p.startSize = 0.22f;
            p.spread = 0.8f;
            p.gravity = {0, 0.4f, 0};
            p.colors = {Hex(0xe8e0d2), Hex(0xd6cbb8), Hex(0xf4efe6)};
            break;
        case ParticlePreset::Feathers:
            Burst(p, 26, 1.6f);
            p.startSpeed = 1.6f;
            p.startSize = 0.07f;
            p.gravity = {0, -0.7f, 0};
            p.colors = {Hex(0xffffff), Hex(0xfdf1e4), Hex(0xf7d6d0)};
            break;
        case ParticlePreset::WoodChips:
            Burst(p, 24, 0.9f);
            p.startSpeed = 3.0f;
            p.startSize = 0.06f;
            p.spread = 0.7f;
            p.gravity = {0, -7, 0};
            p.colors = {Hex(0xc58a55), Hex(0x8a5a34), Hex(0xe2b07a)};
            break;
        case ParticlePreset::Sand:
            Burst(p, 40, 0.9f);
            p.startSpeed = 2.6f;
            p.startSize = 0.07f;
            p.spread = 0.6f;
            p.gravity = {0, -7, 0};
            p.colors = {Hex(0xf1dcae), Hex(0xe3c68c), Hex(0xfff0cc)};
            break;
        case ParticlePreset::Leaves:
            Burst(p, 20, 1.3f);
            p.startSpeed = 2.2f;
            p.startSize = 0.09f;
            p.spread = 0.6f;
            p.gravity = {0, -1.5f, 0};
            p.colors = {Hex(0x5fa35f), Hex(0x8cc56b), Hex(0xd9b44a)};
            break;
        case ParticlePreset::Shards:
            Burst(p, 24, 0.8f);
            p.startSpeed = 3.2f;
            p.startSize = 0.05f;
            p.gravity = {0, -8, 0};
            p.colors = {Hex(0xfff1cf), Hex(0xffffff), Hex(0xf2c6c2)};
            break;
        case ParticlePreset::NeonSparks:
            Burst(p, 36, 0.7f);
            p.startSpeed = 4.0f;
            p.startSize = 0.06f;
            p.gravity = {0, -3, 0};
            p.colors = {Hex(0xff3ec8), Hex(0x38e8ff), Hex(0xffffff)};
            break;
        case ParticlePreset::LampGlow:
            Trickle(p, 5, 1.6f);
            p.startSpeed = 0.25f;
            p.startSize = 0.05f;
            p.spread = 0.5f;
            p.gravity = {0, 0.15f, 0};
            p.colors = {Hex(0xffe9a8), Hex(0xfff6dc)};
            break;
        case ParticlePreset::NeonShimmer:
            Trickle(p, 8, 1.0f);
            p.startSpeed = 0.5f;
            p.startSize = 0.06f;
            p.gravity = {0, 0.2f, 0};
            p.colors = {Hex(0xff3ec8), Hex(0x38e8ff)};
            break;
    }
}

}  // namespace pp
