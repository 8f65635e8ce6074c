// Bonus: neon props on the dark purple floor: a pile of glowing crates, a star on a stand and an
// arch of light. Their colours go past white, so the lit faces glow whatever the light.

#include <cmath>
#include <numbers>

#include "content/ObstacleRecipe.h"

namespace pp {
namespace {

constexpr float kGlow = 1.7f;
// The crate core and the stand skip the kGlow shade, so they stay dark next to the neon parts.
const Color kMagenta = Shade(Hex(0xff3ec8), kGlow), kCyan = Shade(Hex(0x38e8ff), kGlow),
            kYellow = Shade(Hex(0xfff04a), kGlow), kCore = Hex(0x24163f), kStand = Hex(0x3a2a5c);

// A dark crate of `size` centred on its frame with glowing tubes along its twelve edges.
PropMesh NeonCrate(float size, Color neon) {
    PropMesh m;
    const float h = size * 0.5f, tube = size * 0.09f;
    // Tubes are centred on the planes at ±h, so the core stops half a tube short and its faces lie
    // level with the tubes' inner sides. For size 0.3 the tube is 0.027 and the core 0.273, and
    // the finished crate measures 0.327 across.
    m.Box({}, Vec3::One() * (size - tube), kCore);
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-h, h})
            for (float b : {-h, h}) {
                // The comma keeps both assignments under the one `if`: a tube starts as a small
                // cube, moves to its edge and is stretched along `axis` alone.
                Vec3 at{}, dims{tube, tube, tube};
                if (axis == 0) at = {0, a, b}, dims.x = size;
                if (axis == 1) at = {a, 0, b}, dims.y = size;
                if (axis == 2) at = {a, b, 0}, dims.z = size;
                m.Box(At(at), dims, neon);
            }
    return m;
}

// A bar between two points in the x-y plane, `width` across.
void Bar(PropMesh& m, Vec3 a, Vec3 b, float width, Color color) {
    // The angle uses x and y only, so both ends must share the same z. Adding `width` to the
    // length carries the bar half a width past each end, which closes the corner where two bars
    // meet.
    const Vec3 d = b - a;
    const float angle = std::atan2(d.y, d.x) * kRad2Deg;
    m.Box(At((a + b) * 0.5f, {0, 0, angle}), {d.Length() + width, width, width}, color);
}

Vec3 StarPoint(int i, float outer, float inner) {
    // Index 0 points straight up and each step turns 36 degrees anticlockwise, so ten steps close
    // the star. Even indices lie on the outer radius and odd ones on the inner: 2 is a tip at 162
    // degrees.
    const float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
    const float r = i % 2 ? inner : outer;
    return {r * std::cos(a), r * std::sin(a), 0};
}

constexpr float kStarHeight = 1.05f, kStarOuter = 0.42f, kStarInner = 0.18f;

// One point of the star (two bars) with the star's middle at `middle`.
void StarArm(PropMesh& m, int point, Vec3 middle) {
    const Vec3 tip = middle + StarPoint(point * 2, kStarOuter, kStarInner);
    // Adding 9 is one step back round the ten points without a negative index. Arm 0 joins points
    // 9 and 1 to the tip at 0.
    Bar(m, middle + StarPoint(point * 2 + 9, kStarOuter, kStarInner), tip, 0.05f, kYellow);
    Bar(m, tip, middle + StarPoint(point * 2 + 1, kStarOuter, kStarInner), 0.05f, kYellow);
}

PropMesh StarStand() {
    PropMesh m;
    m.Column(At({0, 0, 0}), 0.2f, 0.17f, 0.06f, 10, kStand);
    // The pole is 1.05 - 0.18 - 0.06 = 0.81 long and starts on top of the 0.06 base, so it ends at
    // 0.87, exactly where the star's lowest inner corner (point 5) sits.
    m.Column(At({0, 0.06f, 0}), 0.03f, 0.03f, kStarHeight - kStarInner - 0.06f, 6, kCyan);
    return m;
}

}  // namespace

PropRecipe NeonCubesRecipe() {
    PropRecipe r;
    struct Spot {
        Vec3 at;
        float yaw, size;
        bool magenta;
    };
    // Heights stack half sizes: 0.15 rests a 0.3 crate on the floor, 0.3 + 0.14 = 0.44 sets the
    // second row on it, and 0.44 + 0.14 + 0.13 = 0.71 the top one.
    const Spot spots[] = {
        {{-0.34f, 0.15f, 0}, 5, 0.3f, false},      {{0, 0.15f, 0.04f}, -8, 0.3f, true},
        {{0.34f, 0.15f, -0.02f}, 10, 0.3f, false}, {{-0.17f, 0.44f, 0.02f}, 15, 0.28f, true},
        {{0.17f, 0.44f, 0}, -12, 0.28f, false},    {{0, 0.71f, 0.01f}, 30, 0.26f, true},
    };
    int i = 0;
    for (const Spot& s : spots)
        r.pieces.push_back({"Crate_" + std::to_string(i++),
                            NeonCrate(s.size, s.magenta ? kMagenta : kCyan),
                            s.at,
                            {0, s.yaw, 0},
                            "",
                            3});
    r.idleParticles = ParticlePreset::NeonShimmer;
    r.idleAt = {0, 0.5f, 0};
    r.collisionParticles = ParticlePreset::NeonSparks;
    r.collisionAt = {0, 0.45f, 0};
    r.shadowRadius = 0.6f;
    return r;
}

PropRecipe NeonStarRecipe() {
    PropRecipe r;
    PropMesh whole = StarStand();
    for (int p = 0; p < 5; ++p) {
        StarArm(whole, p, {0, kStarHeight, 0});
        // The loose arm is modelled around the origin and raised by its piece position, while the
        // same arm in `whole` has the height built into its mesh. Both end up in the same place.
        PropMesh arm;
        StarArm(arm, p, {});
        r.pieces.push_back(
            {"Arm_" + std::to_string(p), std::move(arm), {0, kStarHeight, 0}, {}, "", 0.3f});
    }
    whole.Ball(At({0, kStarHeight, 0}, {}, {1, 1, 0.5f}), 0.08f, 3, 8, kMagenta);
    r.model.push_back({"Star", std::move(whole)});
    // The stand is built afresh because `whole` already had the arms joined to it and has been
    // moved away.
    r.pieces.push_back({"Stand", StarStand(), {}, {}, "", 2});
    r.idleParticles = ParticlePreset::NeonShimmer;
    r.idleAt = {0, kStarHeight, 0};
    r.collisionParticles = ParticlePreset::NeonSparks;
    r.collisionAt = {0, kStarHeight, 0};
    r.shadowRadius = 0.35f;
    return r;
}

PropRecipe NeonArchRecipe() {
    PropRecipe r;
    PropMesh m;
    const float halfWidth = 0.6f, postHeight = 1.3f, tube = 0.06f;
    for (float side : {-1.0f, 1.0f}) {
        m.Box(At({side * halfWidth, 0.05f, 0}), {0.3f, 0.1f, 0.3f}, kStand);
        // The base block ends at 0.1, so the post is centred half its height above that and ends
        // at 1.4, the centre height of the arc.
        m.Box(At({side * halfWidth, 0.1f + postHeight * 0.5f, 0}), {tube, postHeight, tube},
              side > 0 ? kMagenta : kCyan);
    }
    // The arc in seven tubes of alternating colour.
    const int segments = 7;
    for (int k = 0; k < segments; ++k) {
        const float pi = std::numbers::pi_v<float>;
        // The arc runs from the +x post over to the -x one in steps of 180 / 7, about 25.7
        // degrees. Its radius is `halfWidth`, so its ends land on the post tops.
        const float a0 = pi * static_cast<float>(k) / segments;
        const float a1 = pi * static_cast<float>(k + 1) / segments;
        const Vec3 top{0, 0.1f + postHeight, 0};
        Bar(m, top + Vec3{halfWidth * std::cos(a0), halfWidth * std::sin(a0), 0},
            top + Vec3{halfWidth * std::cos(a1), halfWidth * std::sin(a1), 0}, tube,
            k % 2 ? kMagenta : kCyan);
    }
    r.model.push_back({"Arch", std::move(m)});
    r.mass = 8;
    r.shadowRadius = 0.75f;
    return r;
}

}  // namespace pp
