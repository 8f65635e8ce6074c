#pragma once
// What the environment decors are built from: the segment's measures, colours, a hash for
// variety along the track and the pieces every place shares (boxes running the segment, plank
// floors). Each place's scenery is in a file of its own (HomeDecor.cpp, ForestDecor.cpp, ...).

#include <cstdint>

#include "content/MeshBatch.h"

namespace pp::decor {

// The decor is a few identical segments end to end that pass by with the run (TrackScroll): a
// segment wholly behind the camera jumps to the far end, deep in the fog. Together they reach
// from behind the camera to past the last gate of a long level (near 300 m) at every moment.
constexpr float kNear = -10.0f;
constexpr float kSegment = 64.0f;
constexpr int kSegments = 6;       // kNear + 6 x 64 = 374 m; never less than 310 m ahead
constexpr float kStretch = 16.0f;  // furniture repeats every stretch of track: 4 a segment
constexpr float kSeam = 0.02f;     // boxes running the segment's length overlap the next one
constexpr float kRunwayHalfWidth = 2.0f;
// Each place comes in this many variants; a level shows one (RandomEnvironmentSelector).
constexpr int kVariants = 3;

inline Color Hex(unsigned rgb) {
    return Color::FromRgb(rgb);
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
inline Color Darker(Color c, float t) {
    return Mix(c, Hex(0x000000), t);
}
inline Color Lighter(Color c, float t) {
    return Mix(c, Hex(0xffffff), t);
}

// A small deterministic hash in [0, 1] for variety along the track (no shared generator: the
// decor must not shift the level-seeded draws).
inline float Noise(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ static_cast<uint32_t>(salt) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Boxes that run the whole segment, a hair longer so that segments meet without a crack.
inline void Run(MeshBatch& b, Vec3 lo, Vec3 hi, Color c) {
    b.Box({lo.x, lo.y, -kSeam}, {hi.x, hi.y, kSegment + kSeam}, c);
}

// Strips along the track beside the runway, alternating two tones, slightly below it, cut into
// planks (tiles) of a length with staggered joints and tones of their own: it is the joints
// passing by that show the run's speed.
void Floor(MeshBatch& b, float halfWidth, float stripWidth, float plankLength, Color a, Color c);

// Each place's scenery of one segment, in variant 0 .. kVariants - 1.
void HomeDecor(MeshBatch& b, int variant);
void ForestDecor(MeshBatch& b, int variant);
void BeachDecor(MeshBatch& b, int variant);
void GymDecor(MeshBatch& b, int variant);
void BonusDecor(MeshBatch& b, int variant);

}  // namespace pp::decor
