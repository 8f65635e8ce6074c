// Beach: a striped parasol, a deck chair, a sandcastle, someone clapping on a towel and a surfer
// leaning on a board, in sea and sunshade colours that stand apart from the sand.

#include "content/ObstacleRecipe.h"

namespace pp {
namespace {

// Builds the beach obstacles as recipes: meshes put together from simple solids, with the
// placement and settings that go with them. The prop functions fill a PropRecipe and the person
// functions a PersonRecipe, moving each finished mesh in. The sandcastle is described twice with
// the same helpers, first as one mesh and then as loose pieces, so a change to an offset or size
// in one must be repeated in the other.
const Color kSand = Hex(0xe8cf9c), kSandLight = Hex(0xf3dfb2), kSandDark = Hex(0xd4b57c),
            kFrame = Hex(0xc98f55), kWhite = Hex(0xfdfdf8);

// A bucket-shaped tower with a ring of teeth at its top, standing on its frame's origin.
void Tower(PropMesh& m, Vec3 at, float radius, float height) {
    const Color sides[] = {kSand, kSandDark};
    m.Column(At(at), radius * 1.1f, radius, height, 8, sides, kSandLight);
    // Six teeth, 60 degrees apart. The same turn carries the offset round the axis and rotates the
    // box, so each tooth keeps its side to the rim. The centre is half a tooth, 0.025, above the
    // top, so the teeth stand on it; for the keep's radius of 0.17 they sit 0.136 from the axis.
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60.0f;
        const Quat turn = Quat::Euler(0, a, 0);
        m.Box({at + Vec3{0, height + 0.025f, 0} + turn * Vec3{radius * 0.8f, 0, 0}, turn},
              {radius * 0.35f, 0.05f, radius * 0.35f}, kSand);
    }
    m.Box(At(at + Vec3{0, height * 0.55f, -radius * 0.98f}), {radius * 0.35f, radius * 0.5f, 0.02f},
          Hex(0x9c7a4a));  // a window
}

}  // namespace

PropRecipe ParasolRecipe() {
    PropRecipe r;
    PropMesh pole;
    pole.Column(At({0, 0, 0}), 0.03f, 0.025f, 2.05f, 6, kWhite);
    r.model.push_back({"Pole", std::move(pole), {}, {0, 0, 6}});
    PropMesh canopy;
    const Color stripes[] = {Hex(0xf25f5c), kWhite};
    canopy.Column(At({0, 0, 0}), 1.05f, 0.0f, 0.38f, 12, stripes, Hex(0xd94f4c));
    // The hem starts 0.06 below the canopy and is 0.06 high, ending at radius 1.05, so it meets
    // the canopy's lower edge without a gap.
    canopy.Column(At({0, -0.06f, 0}), 1.07f, 1.05f, 0.06f, 12, stripes, Hex(0xd94f4c));  // hem
    // The canopy closes to a point at 0.38; a ball of radius 0.04 centred at 0.4 covers that tip.
    canopy.Ball(At({0, 0.4f, 0}), 0.04f, 3, 6, kWhite);
    r.model.push_back({"Canopy", std::move(canopy), {0.21f, 1.98f, 0}, {0, 0, 6}});
    r.mass = 6;
    r.shadowRadius = 0.9f;
    return r;
}

PropRecipe DeckChairRecipe() {
    PropRecipe r;
    PropMesh m;
    // A folding wooden frame facing the player (-z), the striped cloth slung in it.
    for (float x : {-0.29f, 0.29f}) {
        m.Box(At({x, 0.42f, 0.12f}, {-58, 0, 0}), {0.04f, 0.04f, 1.05f}, kFrame);  // back rail
        m.Box(At({x, 0.25f, -0.18f}, {28, 0, 0}), {0.04f, 0.04f, 0.62f}, kFrame);  // front leg
        m.Box(At({x, 0.5f, -0.16f}), {0.05f, 0.03f, 0.5f}, kFrame);                // arm
    }
    m.Box(At({0, 0.06f, 0.42f}), {0.6f, 0.04f, 0.04f}, kFrame);
    m.Box(At({0, 0.43f, -0.38f}), {0.6f, 0.04f, 0.04f}, kFrame);
    const Color cloth[] = {Hex(0x247ba0), kWhite, Hex(0xf6c85f), kWhite, Hex(0x247ba0)};
    for (int k = 0; k < 5; ++k) {
        // Five strips 0.11 wide with centres from -0.22 to 0.22 lie edge to edge and span -0.275
        // to 0.275, just reaching the side rails, whose inner faces are at 0.27.
        const float x = -0.22f + 0.11f * static_cast<float>(k);
        m.Box(At({x, 0.55f, 0.16f}, {-62, 0, 0}), {0.11f, 0.012f, 0.72f}, cloth[k]);  // back
        m.Box(At({x, 0.3f, -0.22f}, {-8, 0, 0}), {0.11f, 0.012f, 0.36f}, cloth[k]);   // seat
    }
    r.model.push_back({"Chair", std::move(m)});
    r.mass = 5;
    r.shadowRadius = 0.55f;
    return r;
}

PropRecipe SandcastleRecipe() {
    PropRecipe r;
    // The castle is 0.72 wide, so half is also the full side of one quarter block.
    const float half = 0.36f, baseHeight = 0.22f;
    const Vec3 corners[] = {{-half, baseHeight, -half},
                            {half, baseHeight, -half},
                            {-half, baseHeight, half},
                            {half, baseHeight, half}};
    // The keep is placed by the middle of its foot, whereas block below is placed by its centre.
    auto keep = [](PropMesh& m, Vec3 at) {
        Tower(m, at, 0.17f, 0.36f);
        m.Column(At(at + Vec3{0, 0.41f, 0}), 0.012f, 0.01f, 0.3f, 4, Hex(0x8a6a44));  // flagpole
        // The flag's two inner corners, at 0.58 and 0.7, stay within the pole, which runs from
        // 0.41 to 0.71.
        const Vec3 flag[3] = {at + Vec3{0.01f, 0.7f, 0}, at + Vec3{0.2f, 0.64f, 0},
                              at + Vec3{0.01f, 0.58f, 0}};
        m.Face(flag, Hex(0xe0413a));
    };
    auto block = [&](PropMesh& m, Vec3 at) {
        m.Box(At(at), {half, baseHeight, half}, kSand);
        // A thin light layer lying on the block's top face; at 0.96 of the side it leaves a narrow
        // rim of the darker sand.
        m.Box(At(at + Vec3{0, baseHeight * 0.5f + 0.005f, 0}), {half * 0.96f, 0.01f, half * 0.96f},
              kSandLight);
    };
    PropMesh whole;
    for (const Vec3& c : corners)
        block(whole, {c.x * 0.5f, baseHeight * 0.5f, c.z * 0.5f});
    // Scaling by 0.86 draws the towers in from the corners to about 0.31, but lowers y as well.
    // Adding 0.14 of the base height restores it: 0.1892 + 0.0308 = 0.22, the top of the blocks.
    for (const Vec3& c : corners)
        Tower(whole, c * 0.86f + Vec3{0, baseHeight * 0.14f, 0}, 0.1f, 0.3f);
    keep(whole, {0, baseHeight, 0});
    // Shells pressed into the front.
    for (float x : {-0.2f, 0.05f, 0.22f})
        whole.Ball(At({x, 0.09f, -half - 0.005f}, {}, {1, 1, 0.4f}), 0.03f, 3, 6, Hex(0xf7c6c9));
    r.model.push_back({"Castle", std::move(whole)});

    // The castle falls apart into its four quarters, the corner towers and the keep.
    int i = 0;
    // Each piece is modelled round its own origin and carries the offset it had in the whole
    // castle, so the pieces together take up the same shape.
    for (const Vec3& c : corners) {
        PropMesh m;
        block(m, {});
        r.pieces.push_back({"Block_" + std::to_string(i++),
                            std::move(m),
                            {c.x * 0.5f, baseHeight * 0.5f, c.z * 0.5f},
                            {},
                            "",
                            2});
    }
    // Numbering restarts, so blocks and towers both run from 0 to 3 in the order of corners.
    i = 0;
    for (const Vec3& c : corners) {
        PropMesh m;
        Tower(m, {}, 0.1f, 0.3f);
        r.pieces.push_back({"Tower_" + std::to_string(i++),
                            std::move(m),
                            c * 0.86f + Vec3{0, baseHeight * 0.14f, 0},
                            {},
                            "",
                            1});
    }
    PropMesh k;
    keep(k, {});
    r.pieces.push_back({"Keep", std::move(k), {0, baseHeight, 0}, {}, "", 2});
    r.collisionParticles = ParticlePreset::Sand;
    r.collisionAt = {0, 0.3f, 0};
    r.shadowRadius = 0.5f;
    return r;
}

PersonRecipe SitClappingRecipe() {
    PersonRecipe p;
    p.look.skin = Hex(0x7a4a2e);
    p.look.hair = "TCP_Female_Hairstyle_10A";
    p.look.pants = "TCP_Female_Pants_11D";
    p.look.shirt = "TCP_Female_Shirt_11E";
    p.look.shoes = "";
    p.look.accessory = "Cap";
    p.shirt = Hex(0xffd23f);  // a yellow tee
    p.pants = Hex(0x2f6fde);  // blue shorts
    p.hair = Hex(0x1c1410);
    p.accessory = Hex(0xf25f5c);  // a red cap
    PropMesh towel;
    const Color stripes[] = {Hex(0x3bceac), kWhite};
    // Centred at half its 0.012 thickness, the cloth rests on the ground instead of sinking into
    // it.
    for (int k = 0; k < 6; ++k)
        towel.Box(At({-0.35f + 0.14f * static_cast<float>(k) + 0.07f, 0.006f, 0}),
                  {0.14f, 0.012f, 1.5f}, stripes[k % 2]);
    p.props.push_back({"Towel", std::move(towel), {0, 0, -0.3f}});
    return p;
}

PersonRecipe LeaningRecipe() {
    PersonRecipe p;
    p.look.skin = Hex(0xe0a877);
    p.look.hair = "TCP_Female_Hairstyle_10B";
    p.look.pants = "TCP_Female_Pants_11D";
    p.look.shirt = "TCP_Female_Shirt_11E";
    p.look.shoes = "TCP_Female_Shoes_11E";
    p.look.accessory = "Glasses";
    p.shirt = Hex(0xf4f1ea);  // white tee
    p.pants = Hex(0x1f3a5f);  // navy board shorts
    p.shoes = Hex(0xf28c28);  // orange flip-flops
    p.hair = Hex(0xf0c45a);
    p.accessory = Hex(0x1b1b22);
    // A surfboard stuck upright in the sand beside them.
    PropMesh board;
    // A ball of radius 1 squashed to 0.27 by 0.045 and centred at height 1, so the board spans 0
    // to 2 before it is placed.
    board.Ball(At({0, 1.0f, 0}, {}, {0.27f, 1.0f, 0.045f}), 1, 8, 12, Hex(0xf6c85f));
    // One stripe on each face: its outer side is at 0.048, just beyond the board's half thickness
    // of 0.045 at the middle, so it is not buried there.
    board.Box(At({0, 1.0f, -0.043f}), {0.05f, 1.7f, 0.01f}, Hex(0xe0413a));
    board.Box(At({0, 1.0f, 0.043f}), {0.05f, 1.7f, 0.01f}, Hex(0xe0413a));
    // Lowered by 0.12 so the tip is sunk in the sand.
    p.props.push_back({"Surfboard", std::move(board), {-0.5f, -0.12f, 0.12f}, {0, 0, 8}});
    p.characterAt = {0.0f, 0, 0};
    return p;
}

}  // namespace pp
