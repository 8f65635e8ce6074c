// Home: a sofa, a floor lamp, a pile of cushions and someone lounging on a sofa, in the warm
// living-room colours of the decor (cream walls, wood floor, soft accents).

#include "content/ObstacleRecipe.h"

namespace pp {
namespace {

const Color kWood = Hex(0x6b4a35), kBrass = Hex(0xd1a85a), kShade = Hex(0xfff1cf);

// A square, plump cushion centred on its place: a faceted ball squashed flat, whose four
// corners come out pointed as a stuffed cushion's do.
void Cushion(PropMesh& m, const Place& at, float width, float thickness, Color color) {
    Place p = at;
    p.turn = p.turn * Quat::Euler(0, 45, 0);
    p.scale = Vec3{width * 0.68f, thickness * 0.5f, width * 0.68f}.Scaled(at.scale);
    m.Ball(p, 1, 6, 4, color);
}

}  // namespace

PropMesh SofaMesh(Color fabric) {
    const Color dark = Shade(fabric, 0.78f), light = Shade(fabric, 1.08f);
    PropMesh m;
    m.Box(At({0, 0.2f, 0}), {1.9f, 0.2f, 0.86f}, dark);         // the frame
    m.Box(At({0, 0.62f, 0.33f}), {1.9f, 0.66f, 0.2f}, fabric);  // the back
    for (float x : {-0.87f, 0.87f})
        m.Box(At({x, 0.46f, -0.02f}), {0.18f, 0.34f, 0.82f}, fabric);  // the arms
    for (float x : {-0.39f, 0.39f}) {
        m.Box(At({x, 0.38f, -0.06f}), {0.76f, 0.17f, 0.7f}, light);               // seat cushions
        m.Box(At({x, 0.66f, 0.18f}, {-12, 0, 0}), {0.74f, 0.42f, 0.14f}, light);  // back cushions
    }
    for (float x : {-0.86f, 0.86f})
        for (float z : {-0.36f, 0.36f})
            m.Column(At({x, 0, z}), 0.035f, 0.03f, 0.1f, 6, kWood);  // feet
    return m;
}

PropRecipe SofaRecipe() {
    PropRecipe r;
    PropMesh sofa = SofaMesh(Hex(0x4f86b8));
    // A throw pillow in the corner, turned as if dropped there.
    Cushion(sofa, At({-0.62f, 0.6f, 0.02f}, {-20, 15, 8}), 0.36f, 0.12f, Hex(0xf2b84b));
    r.model.push_back({"Sofa", std::move(sofa)});
    r.mass = 40;
    r.shadowRadius = 1.1f;
    return r;
}

PropRecipe FloorLampRecipe() {
    PropRecipe r;
    auto base = [](PropMesh& m, Vec3 at) {
        m.Column(At(at), 0.19f, 0.17f, 0.04f, 10, kWood);
        m.Column(At(at + Vec3{0, 0.04f, 0}), 0.06f, 0.035f, 0.04f, 8, kBrass);
    };
    auto pole = [](PropMesh& m, Vec3 at, float height) {
        m.Column(At(at), 0.022f, 0.022f, height, 6, kBrass);
    };
    auto shade = [](PropMesh& m, Vec3 at) {
        const Color sides[] = {kShade, Shade(kShade, 0.95f)};
        m.Column(At(at), 0.3f, 0.2f, 0.36f, 10, sides, Hex(0xfff8e6));
        m.Column(At(at + Vec3{0, 0.36f, 0}), 0.205f, 0.2f, 0.02f, 10, kBrass);  // the top rim
    };
    auto bulb = [](PropMesh& m, Vec3 at) { m.Ball(At(at), 0.07f, 4, 8, Hex(0xfffbe8)); };

    PropMesh whole;
    base(whole, {0, 0, 0});
    pole(whole, {0, 0.08f, 0}, 1.3f);
    bulb(whole, {0, 1.36f, 0});
    shade(whole, {0, 1.3f, 0});
    r.model.push_back({"Lamp", std::move(whole)});

    // The same lamp in the pieces it breaks into, each in its own frame.
    PropMesh b, low, high, s, l;
    base(b, {0, 0, 0});
    pole(low, {0, 0, 0}, 0.65f);
    pole(high, {0, 0, 0}, 0.65f);
    shade(s, {0, 0, 0});
    bulb(l, {0, 0, 0});
    r.pieces.push_back({"Base", std::move(b), {}, {}, "", 3});
    r.pieces.push_back({"PoleLow", std::move(low), {0, 0.08f, 0}, {}, "", 0.6f});
    r.pieces.push_back({"PoleHigh", std::move(high), {0, 0.73f, 0}, {}, "", 0.6f});
    r.pieces.push_back({"Bulb", std::move(l), {0, 1.36f, 0}, {}, "", 0.1f});
    r.pieces.push_back({"Shade", std::move(s), {0, 1.3f, 0}, {}, "", 0.5f});
    r.idleParticles = ParticlePreset::LampGlow;
    r.idleAt = {0, 1.32f, 0};
    r.collisionParticles = ParticlePreset::Shards;
    r.collisionAt = {0, 1.35f, 0};
    r.shadowRadius = 0.3f;
    return r;
}

PropRecipe CushionPileRecipe() {
    PropRecipe r;
    struct Spot {
        Vec3 at;
        Vec3 turn;
        float width;
        unsigned color;
    };
    // Three on the floor, two on them, one on top, none quite straight.
    const Spot spots[] = {
        {{-0.3f, 0.075f, 0.02f}, {0, 12, 0}, 0.46f, 0xf2b84b},
        {{0.18f, 0.075f, -0.1f}, {0, -20, 0}, 0.46f, 0x4fb3a9},
        {{0.06f, 0.075f, 0.3f}, {0, 35, 0}, 0.44f, 0xb49ad8},
        {{-0.12f, 0.22f, 0.06f}, {6, -8, -5}, 0.42f, 0xe8766b},
        {{0.2f, 0.22f, 0.08f}, {-5, 25, 7}, 0.4f, 0xfdf3e1},
        {{0.02f, 0.36f, 0.05f}, {4, 40, -6}, 0.38f, 0xf2a0b5},
    };
    int i = 0;
    for (const Spot& s : spots) {
        PropMesh m;
        Cushion(m, {}, s.width, 0.17f, Hex(s.color));
        // A button in the middle of the top, so each reads as a cushion and not a slab.
        m.Column(At({0, 0.068f, 0}), 0.025f, 0.02f, 0.01f, 6, Shade(Hex(s.color), 0.7f));
        r.pieces.push_back(
            {"Cushion_" + std::to_string(i++), std::move(m), s.at, s.turn, "", 0.4f});
    }
    r.collisionParticles = ParticlePreset::Feathers;
    r.collisionAt = {0, 0.3f, 0};
    r.shadowRadius = 0.55f;
    return r;
}

PersonRecipe ChillingSofaRecipe() {
    PersonRecipe p;
    p.look.skin = Hex(0xc98e66);
    p.look.hair = "TCP_Female_Hairstyle_10A";
    p.look.pants = "TCP_Female_Pants_11A";
    p.look.shirt = "TCP_Female_Shirt_11A";
    p.look.shoes = "TCP_Female_Shoes_11E";
    p.look.accessory = "";
    p.shirt = Hex(0xb07ed8);  // a lilac sweater
    p.pants = Hex(0x5a5f6e);  // grey joggers
    p.shoes = Hex(0xf4f1ea);  // slippers
    p.hair = Hex(0x2d211b);
    p.props.push_back({"Sofa", SofaMesh(Hex(0xe3a04a))});
    p.characterAt = {0.15f, 0, 0.02f};
    p.shadowRadius = 1.1f;
    return p;
}

}  // namespace pp
