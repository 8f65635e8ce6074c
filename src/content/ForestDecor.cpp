#include <algorithm>

#include "content/DecorKit.h"

namespace pp::decor {
namespace {

struct Woods {
    unsigned mossA, mossB;  // the floor's two tones
    unsigned leafA, leafB;  // crowns, mixed per tree
    unsigned trunk;
    bool birches;     // white trunks among the brown ones
    float pineShare;  // how many trees are pines
};

// Pines, leafy trees and birches in spring green; a dark pine wood; an autumn wood.
constexpr Woods kWoods[kVariants] = {
    {0x6f9a4e, 0x5d8742, 0x5fa043, 0x9cc95a, 0x7a5233, true, 0.3f},
    {0x58804a, 0x4a6f3f, 0x2f6b3a, 0x4f8a4a, 0x6b4a30, false, 0.85f},
    {0x8a8f4a, 0x7a7a3e, 0xe07b39, 0xf2c14e, 0x6e4a32, true, 0.2f},
};

void Pine(MeshBatch& b, float x, float z, float h, Color leaf, Color trunk) {
    b.Box({x - 0.14f, 0, z - 0.14f}, {x + 0.14f, h * 0.35f, z + 0.14f}, trunk);
    const float tiers = 3;
    for (int k = 0; k < 3; ++k) {
        const float y = h * (0.25f + 0.22f * k);
        const float r = h * (0.26f - 0.065f * k);
        b.Frustum({x, y, z}, {r, r}, {r * 0.25f, r * 0.25f}, h * 0.75f / tiers + 0.3f,
                  k % 2 ? Lighter(leaf, 0.08f) : leaf);
    }
}

void LeafyTree(MeshBatch& b, float x, float z, float h, Color leaf, Color trunk, int salt) {
    b.Box({x - 0.16f, 0, z - 0.16f}, {x + 0.16f, h * 0.6f, z + 0.16f}, trunk);
    const float r = 0.75f + h * 0.12f;
    b.TurnedBox({x, h * 0.62f + r * 0.4f, z}, {r * 2, r * 1.3f, r * 2}, Noise(salt, 21) * 90, leaf);
    b.TurnedBox({x + 0.2f, h * 0.62f + r * 1.1f, z - 0.1f}, {r * 1.3f, r, r * 1.3f},
                Noise(salt, 22) * 90, Lighter(leaf, 0.12f));
}

void Birch(MeshBatch& b, float x, float z, float h, Color leaf) {
    const Color bark = Hex(0xf1eee6), mark = Hex(0x3a3a3a);
    b.Box({x - 0.1f, 0, z - 0.1f}, {x + 0.1f, h * 0.75f, z + 0.1f}, bark);
    for (int k = 1; k < 5; ++k) {
        const float y = h * 0.14f * k;
        b.Box({x - 0.105f, y, z - 0.105f}, {x + 0.105f, y + 0.06f, z + 0.02f}, mark);
    }
    b.TurnedBox({x, h * 0.8f, z}, {1.1f, h * 0.4f, 1.1f}, 30, Lighter(leaf, 0.15f));
}

void Mushroom(MeshBatch& b, float x, float z, float s) {
    b.Box({x - 0.04f * s, 0, z - 0.04f * s}, {x + 0.04f * s, 0.18f * s, z + 0.04f * s},
          Hex(0xf4ecd8));
    b.Frustum({x, 0.16f * s, z}, {0.16f * s, 0.16f * s}, {0.05f * s, 0.05f * s}, 0.1f * s,
              Hex(0xd7423a));
}

void Rock(MeshBatch& b, float x, float z, float s, int salt) {
    const Color stone = Mix(Hex(0x8a8f92), Hex(0xa9aeb0), Noise(salt, 31));
    b.TurnedBox({x, 0.18f * s, z}, {0.8f * s, 0.45f * s, 0.6f * s}, Noise(salt, 32) * 90, stone);
    b.TurnedBox({x + 0.15f * s, 0.42f * s, z}, {0.45f * s, 0.25f * s, 0.4f * s},
                Noise(salt, 33) * 90, Lighter(stone, 0.1f));
}

void Fern(MeshBatch& b, float x, float z, Color leaf) {
    for (int k = 0; k < 5; ++k)
        b.TurnedBox({x, 0.12f + 0.03f * k, z}, {0.9f, 0.04f, 0.16f}, 36.0f * k,
                    k % 2 ? leaf : Lighter(leaf, 0.1f));
}

}  // namespace

void ForestDecor(MeshBatch& b, int variant) {
    const Woods& w = kWoods[variant % kVariants];
    // Planks of moss near the track, where their joints show the run's speed; beyond, under
    // the far trees, one plain stretch.
    Floor(b, 7.0f, 0.6f, 3.2f, Hex(w.mossA), Hex(w.mossB));
    for (float side : {-1.0f, 1.0f})
        Run(b, {side > 0 ? 7.0f : -16.0f, -0.2f, 0}, {side > 0 ? 16.0f : -7.0f, -0.05f, 0},
            Mix(Hex(w.mossA), Hex(w.mossB), 0.5f));
    // A trodden earth path along each side of the runway.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side > 0 ? kRunwayHalfWidth - 0.1f : -kRunwayHalfWidth - 0.5f;
        Run(b, {x0, -0.2f, 0}, {x0 + 0.6f, -0.035f, 0}, Hex(0x9a7650));
    }
    const Color leafA = Hex(w.leafA), leafB = Hex(w.leafB), trunk = Hex(w.trunk);
    // Two rows of trees each side: a near row that frames the track, a dense far row behind it
    // that closes the wood. Spacing and sizes vary by tree, the pattern the same every segment.
    int tree = 0;
    for (int row = 0; row < 2; ++row) {
        const float step = row == 0 ? 4.6f : 4.0f;
        for (float z = 0.5f; z < kSegment - 0.5f; z += step) {
            for (float side : {-1.0f, 1.0f}) {
                ++tree;
                const float zz = z + Noise(tree, 2) * step * 0.6f;
                const float h = (row == 0 ? 4.0f : 5.5f) + Noise(tree, 4) * 3.0f;
                const float x = side * ((row == 0 ? 3.6f : 7.0f) + Noise(tree, 3) * 3.0f);
                const Color leaf = Mix(leafA, leafB, Noise(tree, 5));
                const float kind = Noise(tree, 6);
                if (kind < w.pineShare)
                    Pine(b, x, zz, h * 1.15f, Mix(leaf, Hex(0x1f4a2a), 0.35f), trunk);
                else if (w.birches && kind > 0.8f)
                    Birch(b, x, zz, h, leaf);
                else
                    LeafyTree(b, x, zz, h, leaf, trunk, tree);
            }
        }
    }
    // Undergrowth close to the path: ferns, rocks, mushrooms, now and then a fallen log.
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = i * 4.0f + Noise(i, 7) * 3.0f;
        const float x = side * (2.7f + Noise(i, 8) * 0.8f);
        switch (i % 4) {
            case 0:
                Fern(b, x, z, Mix(leafA, Hex(0x3f7d3a), 0.5f));
                break;
            case 1:
                Rock(b, x + side * 0.3f, z, 0.8f + Noise(i, 9) * 0.6f, i);
                break;
            case 2:
                Mushroom(b, x, z, 1.6f);
                Mushroom(b, x + 0.3f, z + 0.25f, 1.1f);
                break;
            default:
                b.TurnedBox({x + side * 1.2f, 0.2f, z}, {0.4f, 0.4f, 3.2f}, side * 12, trunk);
                break;
        }
    }
}

}  // namespace pp::decor
