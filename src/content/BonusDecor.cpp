#include <algorithm>

#include "content/DecorKit.h"

namespace pp::decor {
namespace {

struct Neon {
    unsigned a, c;  // the two tube colours
    bool peaked;    // arches that rise to a point rather than square frames
};

// Magenta and cyan frames; cyan and yellow peaks; violet and mint frames.
constexpr Neon kNeons[kVariants] = {
    {0xff3ec8, 0x38e8ff, false},
    {0x38e8ff, 0xffe94d, true},
    {0xb45cff, 0x4dffc3, false},
};

void Tube(MeshBatch& b, Vec3 lo, Vec3 hi, Color c) {
    b.Box(lo, hi, c);
}

void Arch(MeshBatch& b, float z, Color c, bool peaked) {
    constexpr float kX = 3.0f, kTop = 4.6f, kT = 0.09f;
    for (float side : {-1.0f, 1.0f})
        Tube(b, {side * kX - kT, 0, z - kT}, {side * kX + kT, kTop, z + kT}, c);
    if (!peaked) {
        Tube(b, {-kX - kT, kTop - kT, z - kT}, {kX + kT, kTop + kT, z + kT}, c);
        return;
    }
    // Two slanted tubes meeting over the middle.
    for (float side : {-1.0f, 1.0f})
        b.Beam({side * kX, kTop, z}, {0, kTop + 1.2f, z}, kT * 2, kT * 2, c);
}

}  // namespace

void BonusDecor(MeshBatch& b, int variant) {
    const Neon& n = kNeons[variant % kVariants];
    const Color a = Hex(n.a), c = Hex(n.c);
    Floor(b, 8.0f, 1.0f, 2.0f, Hex(0x2d1b4e), Hex(0x24163f));
    // Glowing edges along the runway and a loose grid of lines on the floor around it (a dense
    // one is all edges, which the frame's edge smoothing pays for pixel by pixel).
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 2.15f;
        Run(b, {x - 0.07f, -0.03f, 0}, {x + 0.07f, -0.005f, 0}, side > 0 ? a : c);
        for (float gx = 3.5f; gx < 8.0f; gx += 2.0f)
            Run(b, {side * gx - 0.025f, -0.035f, 0}, {side * gx + 0.025f, -0.03f, 0},
                Darker(c, 0.5f));
    }
    for (float z = 0; z < kSegment; z += 4.0f)
        for (float side : {-1.0f, 1.0f})
            b.Box({side > 0 ? 2.3f : -8.0f, -0.035f, z},
                  {side > 0 ? 8.0f : -2.3f, -0.03f, z + 0.05f}, Darker(a, 0.5f));
    // Arches over the track, alternating colours.
    for (int i = 0; i < 4; ++i)
        Arch(b, 6.0f + i * kStretch, i % 2 ? c : a, n.peaked);
    // Glowing pillars and floating cubes beside it.
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = i * 4.0f + 1.0f;
        const Color neon = (i / 2) % 2 ? a : c;
        const float x = side * (4.2f + Noise(i, 50) * 2.5f);
        const float h = 1.0f + Noise(i, 51) * 3.0f;
        b.Box({x - 0.12f, 0, z - 0.12f}, {x + 0.12f, h, z + 0.12f}, neon);
        b.TurnedBox({x, h + 0.9f + Noise(i, 52), z}, {0.5f, 0.5f, 0.5f}, 45.0f * Noise(i, 53),
                    Lighter(neon, 0.2f));
    }
    // Far points of light that read as stars against the night gradient.
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * (4.0f + Noise(i, 54) * 30.0f);
        const float y = 6.0f + Noise(i, 55) * 12.0f;
        const float z = Noise(i, 56) * kSegment;
        const float s = 0.08f + Noise(i, 57) * 0.1f;
        b.Box({x - s, y - s, z - s}, {x + s, y + s, z + s}, Hex(0xfff6c9));
    }
}

}  // namespace pp::decor
