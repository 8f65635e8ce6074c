#include <cmath>

#include "content/DecorKit.h"

namespace pp::decor {
namespace {

struct Shore {
    unsigned umbrellaA, umbrellaB;  // the stripes of the umbrellas
    unsigned towelA, towelB;
    unsigned sea;
    bool boards;  // surfboards stood in the sand
};

// Red and white umbrellas; yellow and blue ones with surfboards; coral and mint ones on a greener
// sea.
constexpr Shore kShores[kVariants] = {
    {0xf25f5c, 0xffffff, 0x247ba0, 0xf6c85f, 0x3cc2c7, false},
    {0xffd23f, 0x3f88c5, 0xf25f5c, 0x70c1b3, 0x2fb6d0, true},
    {0xff8c69, 0x9ee6cf, 0x8e6fd1, 0xffd23f, 0x30c9b0, false},
};

// A curving trunk of rings leaning `lean` of its height toward -x, a crown of drooping leaves.
void Palm(MeshBatch& b, float x, float z, float h, float lean) {
    const Color bark = Hex(0x9c7046), ring = Hex(0x7d5634);
    constexpr int kParts = 6;
    auto along = [&](float t) { return Vec3{x - lean * t * t * h, t * h, z}; };
    for (int k = 0; k < kParts; ++k) {
        const float t0 = static_cast<float>(k) / kParts, t1 = static_cast<float>(k + 1) / kParts;
        const float thick = 0.3f - 0.1f * t0;
        b.Beam(along(t0), along(t1), thick, thick, k % 2 ? ring : bark);
    }
    const Vec3 top = along(1.0f);
    const Color leafA = Hex(0x3fa34d), leafB = Hex(0x5cc25a);
    for (int k = 0; k < 7; ++k) {
        const float a = (360.0f / 7 * k + 10.0f) * 3.14159265f / 180.0f;
        const Vec3 dir{std::sin(a), 0, std::cos(a)};
        // Up and out, then down: a leaf bends under its own weight.
        const Vec3 mid = top + dir * 1.1f + Vec3{0, 0.35f, 0};
        const Vec3 tip = top + dir * 2.1f - Vec3{0, 0.5f, 0};
        b.Beam(top, mid, 0.45f, 0.06f, k % 2 ? leafA : leafB);
        b.Beam(mid, tip, 0.35f, 0.05f, k % 2 ? leafB : leafA);
    }
    b.Box(top - Vec3{0.2f, 0.35f, 0.2f}, top + Vec3{0.2f, 0.05f, 0.2f}, Hex(0x6b4a2a));
}

void Umbrella(MeshBatch& b, float x, float z, Color a, Color c) {
    b.Box({x - 0.03f, 0, z - 0.03f}, {x + 0.03f, 2.1f, z + 0.03f}, Hex(0xffffff));
    // Four stripes in two colours round a low point.
    for (int k = 0; k < 4; ++k)
        b.Frustum({x, 1.75f + 0.02f * k, z}, {1.1f - 0.22f * k, 1.1f - 0.22f * k},
                  {0.9f - 0.22f * k, 0.9f - 0.22f * k}, 0.14f, k % 2 ? c : a);
}

void Towel(MeshBatch& b, float x, float z, Color a, Color c) {
    for (int k = 0; k < 4; ++k)
        b.Box({x, -0.035f, z + k * 0.45f}, {x + 0.8f, -0.02f, z + (k + 1) * 0.45f}, k % 2 ? c : a);
}

void BeachBall(MeshBatch& b, float x, float z) {
    const Color parts[] = {Hex(0xf25f5c), Hex(0xffffff), Hex(0x3f88c5), Hex(0xffd23f)};
    for (int k = 0; k < 4; ++k)
        b.TurnedBox({x, 0.2f, z}, {0.4f, 0.36f, 0.12f}, 45.0f * k, parts[k]);
}

void SandCastle(MeshBatch& b, float x, float z) {
    const Color sand = Hex(0xe2c48a), dark = Hex(0xcfae72);
    b.Box({x - 0.5f, 0, z - 0.5f}, {x + 0.5f, 0.35f, z + 0.5f}, sand);
    for (float dx : {-0.4f, 0.4f})
        for (float dz : {-0.4f, 0.4f})
            b.Frustum({x + dx, 0, z + dz}, {0.16f, 0.16f}, {0.1f, 0.1f}, 0.6f, dark);
    b.Frustum({x, 0.35f, z}, {0.25f, 0.25f}, {0.05f, 0.05f}, 0.5f, dark);
    b.Box({x - 0.01f, 0.85f, z - 0.01f}, {x + 0.01f, 1.15f, z + 0.01f}, Hex(0xffffff));
    b.Box({x + 0.01f, 1.05f, z - 0.01f}, {x + 0.2f, 1.15f, z + 0.01f}, Hex(0xf25f5c));
}

void Surfboard(MeshBatch& b, float x, float z, Color c) {
    b.TurnedBox({x, 1.0f, z}, {0.5f, 2.0f, 0.08f}, 20, c);
    b.TurnedBox({x, 1.0f, z}, {0.08f, 1.9f, 0.09f}, 20, Hex(0xffffff));
}

void LifeguardTower(MeshBatch& b, float x, float z) {
    const Color wood = Hex(0xffffff), red = Hex(0xe63946);
    for (float dx : {-0.6f, 0.6f})
        for (float dz : {-0.6f, 0.6f})
            b.Box({x + dx - 0.06f, 0, z + dz - 0.06f}, {x + dx + 0.06f, 1.8f, z + dz + 0.06f},
                  wood);
    b.Box({x - 0.8f, 1.8f, z - 0.8f}, {x + 0.8f, 1.95f, z + 0.8f}, wood);
    b.Box({x - 0.7f, 1.95f, z - 0.7f}, {x + 0.7f, 2.9f, z + 0.7f}, red);
    b.Frustum({x, 2.9f, z}, {1.0f, 1.0f}, {0.1f, 0.1f}, 0.5f, Hex(0xf1faee));
}

}  // namespace

void BeachDecor(MeshBatch& b, int variant) {
    const Shore& s = kShores[variant % kVariants];
    // Sand to the left, up to the dunes; to the right a strip of sand, the wet edge with its foam
    // and the sea from close by, so the shore reads even in the run's narrow view.
    constexpr float kShoreX = 3.4f, kSeaX = 4.2f;
    Floor(b, kShoreX, 0.8f, 4.0f, Hex(0xf1dcae), Hex(0xe8cf9c));
    Run(b, {-60.0f, -0.2f, 0}, {-kShoreX, -0.045f, 0}, Hex(0xead39f));
    Run(b, {kShoreX, -0.2f, 0}, {kSeaX, -0.05f, 0}, Hex(0xd9bf8a));
    Run(b, {kSeaX - 0.25f, -0.2f, 0}, {kSeaX + 0.1f, -0.045f, 0}, Hex(0xffffff));
    const Color sea = Hex(s.sea);
    Run(b, {kSeaX, -0.2f, 0}, {90.0f, -0.09f, 0}, sea);
    for (int k = 0; k < 7; ++k) {  // lines of waves, lighter toward the shore
        const float x = kSeaX + 0.8f + k * 2.4f + Noise(k, 40) * 0.8f;
        Run(b, {x, -0.09f, 0}, {x + 0.4f - k * 0.03f, -0.07f, 0}, Lighter(sea, 0.5f - k * 0.06f));
    }
    // A small island far out to sea.
    b.Frustum({30.0f, -0.1f, 40.0f}, {6.0f, 4.0f}, {2.0f, 1.5f}, 1.6f, Hex(0xe6cc93));
    Palm(b, 30.0f, 40.0f, 5.0f, -0.3f);
    for (int i = 0; i < 8; ++i) {  // dunes with tufts of grass
        const float z = i * 8.0f + Noise(i, 41) * 4.0f;
        const float x = -10.0f - Noise(i, 42) * 8.0f;
        const float r = 2.5f + Noise(i, 43) * 2.0f;
        b.Frustum({x, -0.05f, z}, {r, r * 1.4f}, {r * 0.3f, r * 0.5f}, 1.0f + Noise(i, 44),
                  Hex(0xe6cc93));
        for (int k = 0; k < 3; ++k)
            b.TurnedBox({x + 2.0f - k * 1.3f, 0.35f, z - r + 0.5f}, {0.08f, 0.7f, 0.08f}, 20.0f * k,
                        Hex(0x8db255));
    }
    const Color umbrellaA = Hex(s.umbrellaA), umbrellaB = Hex(s.umbrellaB);
    for (int i = 0; i < 8; ++i) {
        const float z = i * 8.0f + 1.0f;
        Palm(b, -5.6f - Noise(i, 6) * 2.5f, z + Noise(i, 7) * 3.0f, 4.0f + Noise(i, 8) * 2.0f,
             0.35f + Noise(i, 9) * 0.25f);
        const bool first = i % 2 == 0;
        Umbrella(b, -3.4f, z + (first ? 2.0f : 5.5f), first ? umbrellaA : umbrellaB,
                 first ? umbrellaB : umbrellaA);
        Towel(b, -4.2f, z + (first ? 2.8f : 6.2f), Hex(first ? s.towelA : s.towelB),
              Hex(first ? s.towelB : s.towelA));
        switch (i % 4) {
            case 0:
                BeachBall(b, 2.8f, z + 6.0f);
                break;
            case 1:
                SandCastle(b, -2.9f, z + 0.5f);
                break;
            case 2:
                if (s.boards) {
                    Surfboard(b, 3.2f, z + 5.0f, umbrellaA);
                    Surfboard(b, 3.0f, z + 5.7f, umbrellaB);
                } else {
                    BeachBall(b, 3.0f, z + 3.0f);
                }
                break;
            default:
                LifeguardTower(b, -4.6f, z + 3.0f);
                break;
        }
    }
}

}  // namespace pp::decor
