#include "content/EnvironmentDecor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "collections/Environments.h"
#include "content/MeshBatch.h"
#include "gameplay/TrackScroll.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {
namespace {

// The decor is a few identical segments end to end that pass by with the run (TrackScroll): a
// segment wholly behind the camera jumps to the far end, deep in the fog. Together they reach
// from behind the camera to past the last gate of a long level (near 300 m) at every moment.
constexpr float kNear = -10.0f;
constexpr float kSegment = 64.0f;
constexpr int kSegments = 6;       // kNear + 6 x 64 = 374 m; never less than 310 m ahead
constexpr float kStretch = 16.0f;  // furniture repeats every stretch of track: 4 a segment
constexpr float kSeam = 0.02f;     // boxes running the segment's length overlap the next one

Color Hex(unsigned rgb) {
    return Color::FromRgb(rgb);
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A small deterministic hash for variety along the track (no shared generator: the decor must
// not shift the level-seeded draws).
float Noise(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ static_cast<uint32_t>(salt) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Boxes that run the whole segment, a hair longer so that segments meet without a crack.
void Run(MeshBatch& b, Vec3 lo, Vec3 hi, Color c) {
    b.Box({lo.x, lo.y, -kSeam}, {hi.x, hi.y, kSegment + kSeam}, c);
}

// Strips along the track beside the runway, alternating two tones, slightly below it, cut into
// planks (tiles) of a length with staggered joints and tones of their own: it is the joints
// passing by that show the run's speed. The planks are bare tops on a darker bed that shows in
// the joints; the runway covers what lies under it.
void Floor(MeshBatch& b, float halfWidth, float stripWidth, float plankLength, Color a, Color c) {
    constexpr float kRunwayHalfWidth = 2.0f;
    constexpr float kJoint = 0.02f;
    constexpr float kTop = -0.04f;
    const Color bed = Mix(Mix(a, c, 0.5f), Hex(0x000000), 0.45f);
    Run(b, {-halfWidth, -0.2f, 0}, {-kRunwayHalfWidth + 0.1f, kTop - 0.02f, 0}, bed);
    Run(b, {kRunwayHalfWidth - 0.1f, -0.2f, 0}, {halfWidth, kTop - 0.02f, 0}, bed);
    // Whole planks per segment, so the pattern carries on across the seams.
    const int planks = std::max(1, static_cast<int>(kSegment / plankLength));
    const float length = kSegment / static_cast<float>(planks);
    int i = 0;
    for (float x = -halfWidth; x < halfWidth; x += stripWidth, ++i) {
        const float x1 = x + stripWidth - kJoint;
        if (x >= -kRunwayHalfWidth && x1 <= kRunwayHalfWidth) continue;
        const Color strip = Mix(a, c, (i % 2) * 0.6f + Noise(i, 1) * 0.4f);
        const float stagger = length * Noise(i, 9);
        for (int k = 0; k <= planks; ++k) {
            const float z0 = std::max(0.0f, stagger + (k - 1) * length);
            const float z1 = std::min(kSegment, stagger + k * length) - kJoint;
            if (z1 <= z0) continue;
            const float tone = (Noise(i * 131 + k, 10) - 0.5f) * 0.14f;
            const Color plank =
                tone < 0 ? Mix(strip, Hex(0x000000), -tone) : Mix(strip, Hex(0xffffff), tone);
            b.FlatTop(x, z0, x1, z1, kTop, plank);
        }
    }
}

// --- Home: a long living room ---------------------------------------------------------------

void Sofa(MeshBatch& b, float x, float z, float side, Color fabric) {
    const Color dark = Mix(fabric, Hex(0x000000), 0.25f);
    const float w = 0.9f, len = 2.0f;
    const float x0 = side > 0 ? x : x - w, x1 = x0 + w;
    b.Box({x0, 0.0f, z}, {x1, 0.45f, z + len}, fabric);
    const float backX0 = side > 0 ? x1 - 0.25f : x0, backX1 = backX0 + 0.25f;
    b.Box({backX0, 0.45f, z}, {backX1, 0.95f, z + len}, dark);
    b.Box({x0, 0.45f, z}, {x1, 0.65f, z + 0.2f}, dark);
    b.Box({x0, 0.45f, z + len - 0.2f}, {x1, 0.65f, z + len}, dark);
    // Two cushions in a warm accent.
    b.Box({x0 + 0.1f, 0.45f, z + 0.35f}, {x1 - 0.3f, 0.6f, z + 0.95f}, Hex(0xf2b84b));
    b.Box({x0 + 0.1f, 0.45f, z + 1.05f}, {x1 - 0.3f, 0.6f, z + 1.65f}, Hex(0xe8766b));
}

void Lamp(MeshBatch& b, float x, float z) {
    b.Box({x - 0.2f, 0.0f, z - 0.2f}, {x + 0.2f, 0.05f, z + 0.2f}, Hex(0x6b5a4a));
    b.Box({x - 0.03f, 0.05f, z - 0.03f}, {x + 0.03f, 1.5f, z + 0.03f}, Hex(0x6b5a4a));
    b.Box({x - 0.28f, 1.45f, z - 0.28f}, {x + 0.28f, 1.85f, z + 0.28f}, Hex(0xfff1cf));
}

void Bookshelf(MeshBatch& b, float x, float z, float side) {
    const Color wood = Hex(0x9a6b47);
    const float depth = 0.4f, width = 1.6f, height = 2.0f;
    const float x0 = side > 0 ? x : x - depth, x1 = x0 + depth;
    b.Box({x0, 0, z}, {x1, height, z + 0.06f}, wood);
    b.Box({x0, 0, z + width - 0.06f}, {x1, height, z + width}, wood);
    const Color books[] = {Hex(0x3f7cac), Hex(0xe85d75), Hex(0xf6c85f),
                           Hex(0x6fb07f), Hex(0x9b72cf), Hex(0xf28f3b)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y = 0.05f + shelf * 0.5f;
        b.Box({x0, y - 0.05f, z}, {x1, y, z + width}, wood);
        float bz = z + 0.1f;
        for (int k = 0; bz < z + width - 0.15f; ++k) {
            const float w = 0.06f + Noise(k + shelf * 31, static_cast<int>(z)) * 0.06f;
            const float h = 0.28f + Noise(k * 7 + shelf, static_cast<int>(z) + 3) * 0.14f;
            b.Box({x0 + 0.05f, y, bz}, {x1 - 0.05f, y + h, bz + w}, books[(k + shelf) % 6]);
            bz += w + 0.01f;
        }
    }
}

void Plant(MeshBatch& b, float x, float z) {
    b.Box({x - 0.22f, 0, z - 0.22f}, {x + 0.22f, 0.45f, z + 0.22f}, Hex(0xd9825b));
    const Color leaves[] = {Hex(0x5fa35f), Hex(0x4c8c52), Hex(0x78b86a)};
    for (int k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) * 0.9f;
        const float r = 0.18f + 0.08f * (k % 3);
        const Vec3 c{x + std::cos(a) * r, 0.6f + 0.12f * k, z + std::sin(a) * r};
        b.TurnedBox(c, {0.28f, 0.08f, 0.16f}, a * 57.3f, leaves[k % 3]);
    }
}

void TableAndChairs(MeshBatch& b, float x, float z) {
    const Color wood = Hex(0xb98255), dark = Hex(0x8c5d3c);
    b.Box({x - 0.5f, 0.72f, z - 0.5f}, {x + 0.5f, 0.78f, z + 0.5f}, wood);
    for (float dx : {-0.42f, 0.36f})
        for (float dz : {-0.42f, 0.36f})
            b.Box({x + dx, 0, z + dz}, {x + dx + 0.06f, 0.72f, z + dz + 0.06f}, dark);
    for (float dz : {-0.95f, 0.6f}) {
        b.Box({x - 0.22f, 0.42f, z + dz}, {x + 0.22f, 0.47f, z + dz + 0.35f}, Hex(0x7fb2c9));
        b.Box({x - 0.2f, 0, z + dz + 0.05f}, {x + 0.2f, 0.42f, z + dz + 0.3f}, dark);
    }
}

void HomeDecor(MeshBatch& b) {
    Floor(b, 4.2f, 0.3f, 2.4f, Hex(0xc68e5c), Hex(0xb07a4c));
    const Color cream = Hex(0xf6ead6), base = Hex(0xffffff), band = Hex(0xf2c6c2);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 4.2f;
        const float x0 = side > 0 ? x : x - 0.2f, x1 = x0 + 0.2f;
        Run(b, {x0, -0.05f, 0}, {x1, 3.6f, 0}, cream);
        // A skirting board and a soft pink band at hand height make the length readable.
        const float inner = side > 0 ? x0 - 0.03f : x1;
        Run(b, {inner, -0.05f, 0}, {inner + 0.03f, 0.16f, 0}, base);
        Run(b, {inner, 0.9f, 0}, {inner + 0.03f, 1.0f, 0}, band);
        // Windows with a pale sky behind them.
        for (float z = 6.0f; z < kSegment; z += kStretch) {
            b.Box({inner - 0.005f, 1.4f, z}, {inner + 0.035f, 2.8f, z + 2.2f}, Hex(0xffffff));
            b.Box({inner - 0.01f, 1.5f, z + 0.1f}, {inner + 0.04f, 2.7f, z + 2.1f}, Hex(0xcfe6f5));
        }
    }
    int stretch = 0;
    for (float z = 2.0f; z < kSegment; z += kStretch, ++stretch) {
        const float left = -3.3f, right = 3.3f;
        switch (stretch % 4) {
            case 0:
                Sofa(b, -4.0f, z, -1, Hex(0x7fa7c9));
                Lamp(b, right, z + 1.0f);
                Plant(b, right, z + 7.0f);
                break;
            case 1:
                Bookshelf(b, 4.0f, z, 1);
                Plant(b, left, z + 2.0f);
                TableAndChairs(b, left, z + 8.0f);
                break;
            case 2:
                Sofa(b, 4.0f, z + 4.0f, 1, Hex(0xe3a5a0));
                Lamp(b, left, z + 4.0f);
                break;
            default:
                Bookshelf(b, -4.0f, z, -1);
                TableAndChairs(b, right, z + 6.0f);
                Plant(b, left, z + 10.0f);
                break;
        }
        // A rug beside the runway now and then.
        if (stretch % 4 == 1)
            b.Box({2.2f, -0.04f, z + 3.0f}, {3.8f, -0.03f, z + 6.0f}, Hex(0xe9c46a));
    }
}

// --- the other places: simpler scenery in their own palettes -------------------------------

void ForestDecor(MeshBatch& b) {
    Floor(b, 12.0f, 0.6f, 3.2f, Hex(0x6f9a4e), Hex(0x5d8742));
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * (3.0f + Noise(i, 2) * 6.0f);
        const float z = 2.0f + i * 6.0f + Noise(i, 3) * 3.0f;
        const float h = 2.2f + Noise(i, 4) * 2.0f;
        b.Box({x - 0.18f, 0, z - 0.18f}, {x + 0.18f, h, z + 0.18f}, Hex(0x7a5233));
        const Color leaf = Mix(Hex(0x3f7d3a), Hex(0x7fb069), Noise(i, 5));
        b.Box({x - 0.9f, h - 0.2f, z - 0.9f}, {x + 0.9f, h + 0.9f, z + 0.9f}, leaf);
        b.Box({x - 0.6f, h + 0.9f, z - 0.6f}, {x + 0.6f, h + 1.5f, z + 0.6f},
              Mix(leaf, Hex(0xffffff), 0.1f));
    }
}

void BeachDecor(MeshBatch& b) {
    Floor(b, 5.0f, 0.8f, 4.0f, Hex(0xf1dcae), Hex(0xe8cf9c));
    Run(b, {5.0f, -0.2f, 0}, {60.0f, -0.08f, 0}, Hex(0x3cc2c7));    // the sea
    Run(b, {-40.0f, -0.2f, 0}, {-5.0f, -0.06f, 0}, Hex(0xead39f));  // dunes
    for (int i = 0; i < 5; ++i) {
        const float z = 6.0f + i * 12.0f;
        const float x = -3.2f - Noise(i, 6) * 1.5f;
        for (int k = 0; k < 6; ++k)
            b.TurnedBox({x + k * 0.06f, 0.35f + k * 0.6f, z}, {0.22f, 0.62f, 0.22f}, 0,
                        Hex(0x9c7046));
        for (int k = 0; k < 4; ++k)
            b.TurnedBox({x + 0.3f, 3.7f, z}, {1.6f, 0.08f, 0.35f}, 45.0f * k, Hex(0x4caf50));
        if (i % 2 == 0) {  // a striped umbrella and a towel
            b.Box({x + 0.9f, 0, z + 4}, {x + 0.95f, 1.9f, z + 4.05f}, Hex(0xffffff));
            b.Box({x + 0.2f, 1.9f, z + 3.3f}, {x + 1.7f, 2.0f, z + 4.8f}, Hex(0xf25f5c));
            b.Box({x + 0.5f, -0.03f, z + 5.2f}, {x + 1.3f, -0.02f, z + 6.8f}, Hex(0x247ba0));
        }
    }
}

void GymDecor(MeshBatch& b) {
    Floor(b, 4.5f, 1.0f, 1.0f, Hex(0x6c6f75), Hex(0x5f6268));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 4.5f;
        Run(b, {side > 0 ? x : x - 0.2f, 0, 0}, {side > 0 ? x + 0.2f : x, 4.0f, 0}, Hex(0xe9edf2));
        Run(b, {side > 0 ? x - 0.02f : x, 0.4f, 0}, {side > 0 ? x : x + 0.02f, 0.9f, 0},
            Hex(0x1f3a5f));
    }
    for (int i = 0; i < 4; ++i) {
        const float z = 4.0f + i * kStretch;
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * 3.4f;
        // A bench press: bench, posts and a bar with orange plates.
        b.Box({x - 0.2f, 0, z}, {x + 0.2f, 0.45f, z + 1.2f}, Hex(0x1f3a5f));
        b.Box({x - 0.6f, 0, z + 1.1f}, {x - 0.55f, 1.1f, z + 1.15f}, Hex(0x9aa3ad));
        b.Box({x + 0.55f, 0, z + 1.1f}, {x + 0.6f, 1.1f, z + 1.15f}, Hex(0x9aa3ad));
        b.Box({x - 0.9f, 1.08f, z + 1.1f}, {x + 0.9f, 1.12f, z + 1.15f}, Hex(0xc0c6cc));
        for (float px : {-0.85f, 0.75f})
            b.Box({x + px, 0.85f, z + 0.95f}, {x + px + 0.1f, 1.35f, z + 1.3f}, Hex(0xf28c28));
        // A stack of mats.
        b.Box({-x - 0.6f, 0, z + 6}, {-x + 0.6f, 0.3f, z + 8}, Hex(0x2c5d8f));
        b.Box({-x - 0.6f, 0.3f, z + 6}, {-x + 0.6f, 0.5f, z + 8}, Hex(0xf28c28));
    }
}

void BonusDecor(MeshBatch& b) {
    Floor(b, 6.0f, 1.0f, 2.0f, Hex(0x2d1b4e), Hex(0x24163f));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 2.6f;
        Run(b, {x - 0.05f, -0.03f, 0}, {x + 0.05f, -0.01f, 0},
            side > 0 ? Hex(0xff3ec8) : Hex(0x38e8ff));
    }
    for (int i = 0; i < 8; ++i) {
        const float z = i * 8.0f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 3.6f;
            const Color neon = (i + (side > 0)) % 2 ? Hex(0xff3ec8) : Hex(0x38e8ff);
            b.Box({x - 0.08f, 0, z}, {x + 0.08f, 3.0f, z + 0.16f}, neon);
        }
    }
}

struct Look {
    Environment environment;
    void (*build)(MeshBatch&);
    bool unlockable;
    Color fog, skyTop, skyBottom;
    FogMode fogMode;
    Color floor{0, 0, 0, 0};  // the runway's, when not transparent
};

const Look kLooks[] = {
    {Environment::Home, HomeDecor, false, Hex(0xf7d9d5), Hex(0xf4b6c2), Hex(0xfde8e0),
     FogMode::ExponentialSquared},
    {Environment::Forest, ForestDecor, true, Hex(0xb9d3b0), Hex(0x9cc7a4), Hex(0xe0eed8),
     FogMode::ExponentialSquared},
    {Environment::Beach, BeachDecor, true, Hex(0xd5ecf7), Hex(0x7cc6ee), Hex(0xe3f4fb),
     FogMode::Exponential},
    {Environment::Gym, GymDecor, true, Hex(0xe9edf2), Hex(0xdfe6ee), Hex(0xffffff),
     FogMode::ExponentialSquared},
    // The bonus runway is night purple like the floor around it, a shade lighter so it reads.
    {Environment::Bonus, BonusDecor, false, Hex(0x2a1446), Hex(0x10082a), Hex(0x5b2a86),
     FogMode::ExponentialSquared, Hex(0x4a3278)},
};

Handle<GameObject>& CachedOwner() {
    static Handle<GameObject> owner;
    return owner;
}

}  // namespace

std::shared_ptr<const Environments> BuildEnvironmentTable(Engine& engine) {
    // The table lives as long as its first decor template does in this engine.
    static std::shared_ptr<const Environments> keep;
    if (GameObject* owner = CachedOwner().Get(); owner && &owner->engine() == &engine && keep)
        return keep;

    auto table = std::make_shared<Environments>();
    for (const Look& look : kLooks) {
        EnvironmentInfo info;
        info.environment = look.environment;
        info.name = EnvironmentName(look.environment);
        info.unlockable = look.unlockable;
        GameObject* decor = engine.CreatePrototype("Decor-" + info.name);
        // Only drawn: a run with nothing to draw never makes the scenery of any environment, and
        // a window makes each one's the first time it shows.
        const MeshRef segment = std::make_shared<Mesh>();
        segment->name = "Decor-" + info.name;
        segment->BuildLater([build = look.build](Mesh& mesh) {
            MeshBatch batch;
            build(batch);
            const MeshRef made = batch.Finish(mesh.name);
            mesh.vertices = std::move(made->vertices);
            mesh.normals = std::move(made->normals);
            mesh.colors = std::move(made->colors);
            mesh.indices = std::move(made->indices);
            mesh.RecalculateBounds();
        });
        auto material = std::make_shared<Material>("Decor-" + info.name);
        for (int i = 0; i < kSegments; ++i) {
            GameObject* piece =
                engine.CreateGameObject("Segment_" + std::to_string(i), &decor->transform());
            piece->transform().SetLocalPosition({0, 0, kNear + i * kSegment});
            piece->AddComponent<MeshRenderer>(segment, material)->castShadows = false;
            auto* scroll = piece->AddComponent<TrackScroll>();
            scroll->wrapBelowZ = kNear - kSegment;
            scroll->wrapBy = kSegments * kSegment;
        }
        info.environmentPrefab = decor;
        info.customFog = true;
        info.fogParameters = {true, look.fog, look.fogMode};
        info.customSkybox = true;
        info.skybox = {look.skyTop, look.skyBottom};
        info.customFloor = look.floor.a > 0;
        info.floorColor = look.floor;
        table->environments.push_back(info);
        if (look.environment == Environment::Home) CachedOwner() = decor;
    }
    keep = table;
    return table;
}

}  // namespace pp
