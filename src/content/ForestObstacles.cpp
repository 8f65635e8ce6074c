// Forest: a pile of logs, a tree stump, a grazing deer and someone meditating on a mat, in bark
// browns and greens that stand apart from the moss floor.

#include "content/ObstacleRecipe.h"

namespace pp {
namespace {

const Color kBark = Hex(0x7a5233), kBarkDark = Hex(0x5c3b22), kHeartwood = Hex(0xe2b07a),
            kRing = Hex(0xc58a55);

// A log lying along x, centred on its frame: bark sides, pale cut ends with a darker ring.
PropMesh Log(float radius, float length) {
    // A column grows from its base along +y. Turned by -90 about z it runs along +x, so starting
    // at minus half the length centres the log on its origin.
    PropMesh m;
    const Color bark[] = {kBark, kBarkDark};
    m.Column(At({-length * 0.5f, 0, 0}, {0, 0, -90}), radius, radius, length, 9, bark, kHeartwood);
    // The 0.002 offset puts the ring's outer face beyond the cut end; flush with it, the two
    // surfaces would fight for the same depth and flicker.
    for (float side : {-1.0f, 1.0f})
        m.Column(At({side * (length * 0.5f + 0.002f), 0, 0}, {0, 0, -90}), radius * 0.55f,
                 radius * 0.55f, 0.004f, 9, kRing);
    return m;
}

Color DeerCoat() {
    return Hex(0xb7793f);
}

// Tracks find their parts by name, so "Neck", "Head" and "Tail" must match the model pieces in
// DeerRecipe. First and last keys are equal, so the loop closes without a jump.
std::shared_ptr<const TimedClip> GrazeClip() {
    auto clip = std::make_shared<TimedClip>();
    clip->length = 4;
    clip->loop = true;
    // Head up and looking about, down to graze, up again; the tail flicks now and then.
    clip->tracks.push_back(
        {"Neck",
         TrackProperty::Rotation,
         {0, 0.8f, 1.4f, 2.6f, 3.2f, 4},
         {{0, 0, -22}, {0, 0, -22}, {0, 0, -105}, {0, 0, -100}, {0, 0, -22}, {0, 0, -22}}});
    // The head hangs from the neck, so their angles add: 22 cancels the neck's -22 and holds the
    // head level, while at -105 the sum is -83 and the muzzle points down. The sideways tilts at
    // 0.4 and 3.6 s fall in the stretches where the neck is up.
    clip->tracks.push_back(
        {"Head",
         TrackProperty::Rotation,
         {0, 0.4f, 0.8f, 3.2f, 3.6f, 4},
         {{0, 0, 22}, {-25, 0, 27}, {0, 0, 22}, {0, 0, 22}, {20, 0, 22}, {0, 0, 22}}});
    clip->tracks.push_back({"Tail",
                            TrackProperty::Rotation,
                            {0, 1.9f, 2.0f, 2.1f, 2.2f, 4},
                            {{0, 0, 0}, {0, 0, 0}, {0, 0, 40}, {0, 0, 0}, {0, 0, 40}, {0, 0, 0}}});
    return clip;
}

std::shared_ptr<const TimedClip> BoltClip() {
    auto clip = std::make_shared<TimedClip>();
    clip->length = 0.9f;
    // A startled leap that turns away from the runner and lands two metres on.
    clip->tracks.push_back({"Model",
                            TrackProperty::Position,
                            {0, 0.45f, 0.9f},
                            {{0, 0, 0}, {0.2f, 0.8f, 1.0f}, {0.3f, 0, 2.2f}}});
    // The deer is modelled facing +x, so a yaw of -90 ends with it facing +z, the direction in
    // which the position track carries it.
    clip->tracks.push_back({"Model",
                            TrackProperty::Rotation,
                            {0, 0.3f, 0.9f},
                            {{0, 0, 0}, {0, -70, 25}, {0, -90, 0}}});
    // Starts from the neck's rest angle of -22 and straightens it in the first third of the leap.
    clip->tracks.push_back({"Neck", TrackProperty::Rotation, {0, 0.3f}, {{0, 0, -22}, {0, 0, -5}}});
    return clip;
}

}  // namespace

PropRecipe LogPileRecipe() {
    PropRecipe r;
    // `at` is the log's centre, because Log builds its mesh around its own origin; a y equal to
    // the radius therefore rests the log on the ground. Yaw is in degrees.
    struct Spot {
        Vec3 at;
        float yaw, radius, length;
    };
    // Three logs on the ground, two in their grooves, one on top.
    const Spot spots[] = {
        {{0, 0.13f, -0.26f}, 4, 0.13f, 1.0f},      {{0.03f, 0.13f, 0}, -3, 0.13f, 1.05f},
        {{-0.02f, 0.13f, 0.26f}, 2, 0.13f, 0.95f}, {{0, 0.35f, -0.13f}, -5, 0.12f, 0.95f},
        {{0.02f, 0.35f, 0.13f}, 6, 0.12f, 1.0f},   {{0, 0.56f, 0}, -2, 0.115f, 0.9f},
    };
    // Numbers the names Log_0 to Log_5 from the bottom layer up, so each piece has its own.
    int i = 0;
    for (const Spot& s : spots)
        r.pieces.push_back(
            {"Log_" + std::to_string(i++), Log(s.radius, s.length), s.at, {0, s.yaw, 0}, "", 12});
    r.collisionParticles = ParticlePreset::WoodChips;
    r.collisionAt = {0, 0.4f, 0};
    r.shadowRadius = 0.65f;
    return r;
}

PropRecipe TreeStumpRecipe() {
    PropRecipe r;
    PropMesh m;
    const Color bark[] = {kBark, kBarkDark, kBark};
    m.Column(At({0, 0, 0}), 0.34f, 0.29f, 0.48f, 9, bark, kHeartwood);
    // The two discs are stepped so that each shows above the one below: the stump's top is at
    // 0.48, this one reaches 0.485 and the inner one 0.487.
    m.Column(At({0, 0.481f, 0}), 0.18f, 0.18f, 0.004f, 9, kRing);
    m.Column(At({0, 0.483f, 0}), 0.07f, 0.07f, 0.004f, 9, Hex(0xa8703f));
    // Roots splaying into the floor.
    for (int k = 0; k < 5; ++k) {
        // Five roots at 72 degrees fill the circle; the first starts at 20.
        const float yaw = 20.0f + 72.0f * static_cast<float>(k);
        const Quat turn = Quat::Euler(0, yaw, 0);
        // The tilt is applied before the turn, so each root slopes down along its own outward
        // direction. Its outer end dips slightly below the floor and leaves no gap there.
        m.Box({turn * Vec3{0.34f, 0.06f, 0}, turn * Quat::Euler(0, 0, -25)}, {0.24f, 0.1f, 0.12f},
              kBarkDark);
    }
    // Two mushrooms at its foot.
    for (const Vec3& at : {Vec3{-0.3f, 0, -0.28f}, Vec3{-0.18f, 0, -0.36f}}) {
        // Height is chosen by position: the mushroom at x -0.3 gets 0.12 and the other 0.08. The
        // cap is then set at that height, on top of its stem.
        const float h = at.x < -0.25f ? 0.12f : 0.08f;
        m.Column(At(at), 0.025f, 0.02f, h, 6, Hex(0xf4efe1));
        m.Column(At(at + Vec3{0, h, 0}), 0.07f, 0.0f, 0.06f, 8, Hex(0xd9412f));
    }
    r.model.push_back({"Stump", std::move(m)});
    r.mass = 30;
    r.shadowRadius = 0.5f;
    return r;
}

// Separate pieces are made for whatever must move alone. A piece's position is its pivot, and its
// mesh is built around that point.
PropRecipe DeerRecipe() {
    PropRecipe r;
    const Color coat = DeerCoat(), belly = Hex(0xf0d9b5), dark = Hex(0x3a2a20),
                antler = Hex(0xeadcb8), white = Hex(0xfffaf0);
    // Seen side on: the deer faces +x, across the track.
    PropMesh body;
    // The balls have radius 1, so the scale gives the half-axes: this barrel is 0.8 long, 0.44
    // high and 0.36 deep.
    body.Ball(At({-0.04f, 0.93f, 0}, {0, 0, 4}, {0.4f, 0.22f, 0.18f}), 1, 5, 10, coat);
    body.Ball(At({0.22f, 0.95f, 0}, {}, {0.19f, 0.22f, 0.17f}), 1, 5, 10, coat);  // the chest
    body.Ball(At({0.04f, 0.86f, 0}, {}, {0.3f, 0.14f, 0.16f}), 1, 4, 10, belly);
    body.Ball(At({-0.39f, 0.96f, 0}, {}, {0.07f, 0.13f, 0.14f}), 1, 4, 8, white);  // the rump
    // Flattened to lie on the back, whose top is near 0.93 + 0.22 = 1.15.
    for (const Vec3& spot : {Vec3{-0.18f, 1.14f, 0.06f}, Vec3{0.0f, 1.15f, -0.05f},
                             Vec3{-0.28f, 1.1f, -0.06f}, Vec3{0.12f, 1.14f, 0.05f}})
        body.Ball(At(spot, {}, {0.03f, 0.01f, 0.03f}), 1, 2, 6, white);
    r.model.push_back({"Body", std::move(body)});

    PropMesh neck;
    // Begins 0.08 below the pivot, which keeps the base buried in the chest while the neck swings.
    neck.Column(At({0, -0.08f, 0}), 0.1f, 0.07f, 0.44f, 8, coat);
    neck.Column(At({0.03f, 0.0f, 0}), 0.07f, 0.05f, 0.3f, 8, belly);  // the throat
    r.model.push_back({"Neck", std::move(neck), {0.3f, 1.02f, 0}, {0, 0, -22}});

    PropMesh head;
    head.Ball(At({0.05f, 0.03f, 0}, {0, 0, -8}, {0.15f, 0.1f, 0.095f}), 1, 4, 8, coat);
    head.Ball(At({0.19f, -0.02f, 0}, {0, 0, -8}, {0.08f, 0.055f, 0.06f}), 1, 3, 8, belly);
    head.Box(At({0.265f, -0.02f, 0}), {0.03f, 0.035f, 0.045f}, dark);  // nose
    for (float z : {-0.08f, 0.08f}) {
        // Carries the sign of z, so ears and antlers on both sides lean outward as mirror images.
        const float s = z > 0 ? 1.0f : -1.0f;
        head.Box(At({0.11f, 0.06f, z}), {0.03f, 0.03f, 0.012f}, dark);  // eyes
        head.Ball(At({-0.04f, 0.12f, z * 1.5f}, {s * 50, 0, 15}, {0.035f, 0.085f, 0.015f}), 1, 3, 6,
                  coat);  // ears
        // Antlers: a beam up and back with two tines forward.
        head.Column(At({-0.01f, 0.09f, z * 0.5f}, {s * 18, 0, 18}), 0.02f, 0.013f, 0.34f, 5,
                    antler);
        head.Column(At({-0.02f, 0.2f, z * 0.75f}, {s * 30, 0, -30}), 0.013f, 0.008f, 0.15f, 5,
                    antler);
        head.Column(At({-0.07f, 0.31f, z * 0.95f}, {s * 25, 0, -5}), 0.012f, 0.007f, 0.13f, 5,
                    antler);
    }
    // Parented to the neck, so this offset is in the neck's frame and the head follows it down to
    // graze. The rest angles here and on the neck repeat the first keys of GrazeClip.
    r.model.push_back({"Head", std::move(head), {0, 0.4f, 0}, {0, 0, 22}, "Neck"});

    int legs = 0;
    for (float x : {-0.3f, 0.24f})
        for (float z : {-0.09f, 0.09f}) {
            // The leg hangs from its hip at y 0.83: the upper part ends at -0.36, the lower runs
            // from -0.34 to -0.76, overlapping it at the knee, and the hoof's base at -0.83 meets
            // the ground.
            PropMesh leg;
            leg.Column(At({0, 0, 0}, {180, 0, 0}), 0.06f, 0.035f, 0.36f, 6, coat);
            leg.Column(At({0, -0.34f, 0}, {180, 0, 0}), 0.032f, 0.026f, 0.42f, 6, coat);
            leg.Column(At({0, -0.83f, 0}), 0.03f, 0.028f, 0.07f, 6, dark);  // the hoof
            r.model.push_back({"Leg_" + std::to_string(legs++), std::move(leg), {x, 0.83f, z}});
        }
    PropMesh tail;
    // Set off from the pivot, so a flick swings the tail about its root instead of spinning it in
    // place.
    tail.Ball(At({-0.04f, 0.0f, 0}, {0, 0, 30}, {0.07f, 0.04f, 0.04f}), 1, 3, 6, white);
    r.model.push_back({"Tail", std::move(tail), {-0.44f, 1.04f, 0}});

    r.states = {{"Idle", GrazeClip()}, {"OnCollision", BoltClip()}};
    r.collisionParticles = ParticlePreset::Leaves;
    r.collisionAt = {0, 0.9f, 0};
    r.shadowRadius = 0.6f;
    return r;
}

PersonRecipe MeditationRecipe() {
    PersonRecipe p;
    p.look.skin = Hex(0xf1c9a5);
    p.look.hair = "TCP_Female_Hairstyle_10B";
    p.look.pants = "TCP_Female_Pants_11A";
    p.look.shirt = "TCP_Female_Shirt_11E";
    p.look.shoes = "";
    p.look.accessory = "";
    p.shirt = Hex(0xfafafa);  // white tee
    p.pants = Hex(0xe8766b);  // coral leggings
    p.hair = Hex(0xe3b04b);   // a blond bun
    PropMesh mat;
    // Centred at half its thickness, so the underside lies exactly on the floor; the long side
    // runs along z.
    mat.Box(At({0, 0.008f, 0}), {0.75f, 0.016f, 1.5f}, Hex(0x9b72cf));
    p.props.push_back({"Mat", std::move(mat)});
    return p;
}

}  // namespace pp
