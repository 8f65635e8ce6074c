// Gym: a stack of weights, a weight bench with its bar, and someone doing burpees on a mat, in the
// gym's navy and steel (the walls are the orange).

#include "content/ObstacleRecipe.h"

namespace pp {
namespace {

const Color kNavy = Hex(0x1f3a5f), kNavyDark = Hex(0x172c48), kSteel = Hex(0xb9c1ca),
            kSteelDark = Hex(0x7d8792), kOrange = Hex(0xf28c28), kRubber = Hex(0x2b2d33);

// A weight plate lying flat, centred on its frame: a navy disc with an orange band and a hub.
PropMesh Plate(float radius, float thickness) {
    PropMesh m;
    const Color rim[] = {kNavy, kNavyDark};
    m.Column(At({0, -thickness * 0.5f, 0}), radius, radius, thickness, 14, rim, kNavy);
    m.Column(At({0, -thickness * 0.5f - 0.001f, 0}), radius * 0.7f, radius * 0.7f,
             thickness + 0.002f, 14, kOrange);
    m.Column(At({0, -thickness * 0.5f - 0.002f, 0}), radius * 0.2f, radius * 0.2f,
             thickness + 0.004f, 8, kSteel);
    return m;
}

// A dumbbell along x, centred on its frame: a steel grip between two hexagonal heads.
PropMesh Dumbbell(float length) {
    PropMesh m;
    m.Column(At({-length * 0.5f, 0, 0}, {0, 0, -90}), 0.018f, 0.018f, length, 6, kSteel);
    for (float side : {-1.0f, 1.0f})
        m.Column(At({side * length * 0.5f - (side > 0 ? 0.1f : 0.0f), 0, 0}, {0, 0, -90}), 0.07f,
                 0.07f, 0.1f, 6, kRubber);
    return m;
}

PropMesh Kettlebell() {
    PropMesh m;
    m.Ball(At({0, 0, 0}, {}, {1, 0.9f, 1}), 0.11f, 5, 10, kOrange);
    m.Column(At({0, -0.1f, 0}), 0.07f, 0.07f, 0.02f, 10, Shade(kOrange, 0.8f));  // flat foot
    for (float x : {-0.07f, 0.07f})
        m.Box(At({x, 0.12f, 0}), {0.025f, 0.1f, 0.025f}, kRubber);
    m.Box(At({0, 0.17f, 0}), {0.17f, 0.025f, 0.025f}, kRubber);
    return m;
}

}  // namespace

PropRecipe WeightStackRecipe() {
    PropRecipe r;
    // Four plates stacked a little askew, two dumbbells across them and a kettlebell on top.
    const float t = 0.07f;
    const Vec3 plates[] = {{0, t * 0.5f, 0},
                           {0.02f, t * 1.5f, 0.01f},
                           {-0.01f, t * 2.5f, -0.02f},
                           {0.015f, t * 3.5f, 0.0f}};
    const float radii[] = {0.32f, 0.3f, 0.27f, 0.24f};
    for (int i = 0; i < 4; ++i)
        r.pieces.push_back({"Plate_" + std::to_string(i),
                            Plate(radii[i], t),
                            plates[i],
                            {0, 17.0f * static_cast<float>(i), 0},
                            "",
                            10});
    r.pieces.push_back(
        {"Dumbbell_0", Dumbbell(0.5f), {0, t * 4 + 0.07f, -0.1f}, {0, 12, 0}, "", 8});
    r.pieces.push_back(
        {"Dumbbell_1", Dumbbell(0.5f), {0.02f, t * 4 + 0.07f, 0.1f}, {0, -8, 0}, "", 8});
    r.pieces.push_back({"Kettlebell", Kettlebell(), {0.02f, t * 4 + 0.25f, 0}, {0, 30, 0}, "", 12});
    r.collisionParticles = ParticlePreset::Dust;
    r.collisionAt = {0, 0.2f, 0};
    r.shadowRadius = 0.4f;
    return r;
}

PropRecipe WeightBenchRecipe() {
    PropRecipe r;
    PropMesh m;
    // A flat bench along z with a rack at its head and a loaded bar resting on the rack.
    m.Box(At({0, 0.45f, 0}), {0.32f, 0.09f, 1.2f}, kNavy);
    m.Box(At({0, 0.395f, 0}), {0.26f, 0.02f, 1.14f}, kSteelDark);
    for (float z : {-0.5f, 0.5f}) {
        m.Box(At({0, 0.19f, z}), {0.06f, 0.38f, 0.06f}, kSteelDark);
        m.Box(At({0, 0.02f, z}), {0.42f, 0.04f, 0.08f}, kSteelDark);
    }
    for (float x : {-0.42f, 0.42f}) {
        m.Box(At({x, 0.55f, 0.5f}), {0.05f, 1.1f, 0.05f}, kSteel);
        m.Box(At({x, 0.02f, 0.5f}), {0.08f, 0.04f, 0.5f}, kSteelDark);
        m.Box(At({x * 0.95f, 0.95f, 0.45f}), {0.04f, 0.04f, 0.1f}, kSteelDark);  // the hooks
    }
    m.Column(At({-0.95f, 0.99f, 0.45f}, {0, 0, -90}), 0.016f, 0.016f, 1.9f, 6, kSteel);
    for (float side : {-1.0f, 1.0f}) {  // columns grow along +x from where they start
        const float x = side * 0.7f;
        m.Column(At({x - 0.035f, 0.99f, 0.45f}, {0, 0, -90}), 0.2f, 0.2f, 0.07f, 14, kOrange);
        m.Column(At({x + side * 0.06f - 0.025f, 0.99f, 0.45f}, {0, 0, -90}), 0.14f, 0.14f, 0.05f,
                 14, kNavy);
    }
    r.model.push_back({"Bench", std::move(m)});
    r.mass = 35;
    r.shadowRadius = 0.75f;
    return r;
}

PersonRecipe BurpeesRecipe() {
    PersonRecipe p;
    p.look.skin = Hex(0xa86a45);
    p.look.hair = "TCP_Female_Hairstyle_10B";
    p.look.pants = "TCP_Female_Pants_11D";
    p.look.shirt = "TCP_Female_Shirt_11E";
    p.look.shoes = "TCP_Female_Shoes_11A";
    p.look.accessory = "Headband";
    p.shirt = Hex(0x2f6fde);  // a blue tank
    p.pants = Hex(0x24262c);  // black shorts
    p.shoes = Hex(0xf4f4f0);
    p.hair = Hex(0x1c1410);
    p.accessory = Hex(0xffffff);  // a white sweatband
    // Side on to the runner, so the plank and the jump read.
    p.characterYaw = 90;
    PropMesh mat;
    mat.Box(At({0, 0.008f, 0}), {1.8f, 0.016f, 0.7f}, Hex(0x2c5d8f));
    p.props.push_back({"Mat", std::move(mat), {-0.15f, 0, 0}});
    return p;
}

}  // namespace pp
