/*
 * Builds the gym scenery beside the runway by appending coloured boxes to the batch the caller
 * passes in. GymDecor picks a colour kit from the variant, lays the floor, walls and beams, then
 * sets out four groups of equipment along z, swapping sides from group to group. The helpers place
 * their boxes from a position and colours and test nothing for overlap, so the offsets in GymDecor
 * are what keep the equipment apart. Nothing is remembered between calls.
 */
#include "content/DecorKit.h"

namespace pp::decor {
namespace {

// Colours stay packed as hex numbers until Hex unpacks them in GymDecor. A table with fewer rows
// than kVariants would still compile, its last rows filled with zeros.
struct Kit {
    unsigned main, second;  // the equipment's two colours
    unsigned wallLow;       // the wall below the stripe
    unsigned court;         // lines painted on the floor
};

// Orange and navy; red and charcoal; teal and yellow.
constexpr Kit kKits[kVariants] = {
    {0xf28c28, 0x1f3a5f, 0x1f3a5f, 0xf28c28},
    {0xe63946, 0x2b2d42, 0x2b2d42, 0xffffff},
    {0x2ec4b6, 0xffbf3f, 0x24577a, 0xffbf3f},
};

const Color kSteel = Color::FromRgb(0x9aa3ad);
const Color kChrome = Color::FromRgb(0xc0c6cc);
const Color kBlack = Color::FromRgb(0x2a2c30);

void BenchPress(MeshBatch& b, float x, float z, Color pad, Color plate) {
    b.Box({x - 0.2f, 0.3f, z}, {x + 0.2f, 0.45f, z + 1.2f}, pad);
    b.Box({x - 0.05f, 0, z + 0.2f}, {x + 0.05f, 0.3f, z + 1.0f}, kSteel);
    b.Box({x - 0.6f, 0, z + 1.1f}, {x - 0.55f, 1.1f, z + 1.15f}, kSteel);
    b.Box({x + 0.55f, 0, z + 1.1f}, {x + 0.6f, 1.1f, z + 1.15f}, kSteel);
    b.Box({x - 0.9f, 1.08f, z + 1.1f}, {x + 0.9f, 1.12f, z + 1.15f}, kChrome);
    // px is a plate's low edge, not its centre: -0.85 and 0.75 with the 0.1 width mirror each
    // other about x. The height, 0.85 to 1.35, centres on the bar at 1.1.
    for (float px : {-0.85f, 0.75f})
        b.Box({x + px, 0.85f, z + 0.95f}, {x + px + 0.1f, 1.35f, z + 1.3f}, plate);
}

void DumbbellRack(MeshBatch& b, float x, float z, float side, Color a, Color c) {
    // x is the edge by the wall and the rack grows toward the runway: x 4.4 with side 1 fills 3.8
    // to 4.4, x -4.4 with side -1 fills -4.4 to -3.8.
    const float x0 = side > 0 ? x - 0.6f : x, x1 = x0 + 0.6f;
    b.Box({x0, 0, z}, {x1, 0.08f, z + 2.4f}, kBlack);
    for (float dz : {0.05f, 2.3f})
        b.Box({x0, 0, z + dz}, {x1, 0.9f, z + dz + 0.05f}, kSteel);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = 0.35f + shelf * 0.45f;
        b.Box({x0, y - 0.04f, z}, {x1, y, z + 2.4f}, kSteel);
        for (int k = 0; k < 6; ++k) {
            const float dz = 0.25f + k * 0.36f;
            // Adding the shelf index shifts the pattern by one, so a dumbbell differs from the one
            // above it as well as from its neighbours.
            const Color bell = (k + shelf) % 2 ? a : c;
            b.Box({x0 + 0.15f, y, z + dz}, {x0 + 0.25f, y + 0.16f, z + dz + 0.16f}, bell);
            b.Box({x1 - 0.25f, y, z + dz}, {x1 - 0.15f, y + 0.16f, z + dz + 0.16f}, bell);
            b.Box({x0 + 0.25f, y + 0.06f, z + dz + 0.05f}, {x1 - 0.25f, y + 0.1f, z + dz + 0.11f},
                  kChrome);
        }
    }
}

void Treadmill(MeshBatch& b, float x, float z, Color body) {
    b.Box({x - 0.4f, 0, z}, {x + 0.4f, 0.2f, z + 1.8f}, kBlack);
    b.Box({x - 0.35f, 0.2f, z + 0.1f}, {x + 0.35f, 0.22f, z + 1.7f}, Hex(0x45484e));
    for (float dx : {-0.38f, 0.33f})
        b.Box({x + dx, 0.2f, z}, {x + dx + 0.05f, 1.2f, z + 0.08f}, kSteel);
    b.Box({x - 0.4f, 1.1f, z - 0.05f}, {x + 0.4f, 1.4f, z + 0.15f}, body);
}

void PunchingBag(MeshBatch& b, float x, float z, Color c) {
    b.Box({x - 0.02f, 2.1f, z - 0.02f}, {x + 0.02f, 3.6f, z + 0.02f}, kSteel);
    b.Box({x - 0.25f, 0.9f, z - 0.25f}, {x + 0.25f, 2.1f, z + 0.25f}, c);
    b.Box({x - 0.27f, 1.9f, z - 0.27f}, {x + 0.27f, 2.0f, z + 0.27f}, kBlack);
}

void Kettlebells(MeshBatch& b, float x, float z, Color a, Color c) {
    for (int k = 0; k < 4; ++k) {
        const float dz = k * 0.45f;
        // Half the bell's width. The last two, 0.20 and 0.23, sit 0.45 apart and leave a gap of
        // 0.02; a fifth would cut into the fourth.
        const float s = 0.14f + 0.03f * k;
        b.Box({x - s, 0, z + dz - s}, {x + s, 2 * s, z + dz + s}, k % 2 ? a : c);
        b.Box({x - s * 0.6f, 2 * s, z + dz - 0.03f}, {x + s * 0.6f, 2 * s + 0.12f, z + dz + 0.03f},
              kBlack);
    }
}

void WallBars(MeshBatch& b, float x, float z, Color wood) {
    for (float dz : {0.0f, 1.0f})
        b.Box({x - 0.05f, 0, z + dz}, {x + 0.05f, 2.8f, z + dz + 0.08f}, wood);
    // Starting at 1 keeps a rung off the floor; the ninth tops out at 2.56, under the 2.8
    // uprights.
    for (int k = 1; k < 10; ++k)
        b.Box({x - 0.03f, k * 0.28f, z}, {x + 0.03f, k * 0.28f + 0.04f, z + 1.08f}, wood);
}

}  // namespace

// Variants past the last kit wrap round. The variant must not be negative, because % keeps the
// sign and would index before the table.
void GymDecor(MeshBatch& b, int variant) {
    const Kit& kit = kKits[variant % kVariants];
    const Color main = Hex(kit.main), second = Hex(kit.second);
    Floor(b, 4.5f, 1.0f, 1.0f, Hex(0x6c6f75), Hex(0x5f6268));
    // Court lines beside the runway.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 2.4f;
        Run(b, {x - 0.05f, -0.035f, 0}, {x + 0.05f, -0.03f, 0}, Hex(kit.court));
    }
    const float wallX = 4.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * wallX;
        const float x0 = side > 0 ? x : x - 0.2f, x1 = x0 + 0.2f;
        // Low x of the 0.02 thick panels on the room side: 4.48 on the right, where the wall
        // starts at 4.5, and -4.5 on the left, where it ends.
        const float inner = side > 0 ? x0 - 0.02f : x1;
        Run(b, {x0, 0, 0}, {x1, 5.0f, 0}, Hex(0xe9edf2));
        Run(b, {inner, 0, 0}, {inner + 0.02f, 1.2f, 0}, Hex(kit.wallLow));
        Run(b, {inner, 1.2f, 0}, {inner + 0.02f, 1.45f, 0}, main);
        // Tall windows of white light, and a mirror now and then.
        for (float z = 3.0f; z < kSegment; z += 8.0f) {
            b.Box({inner - 0.01f, 2.2f, z}, {inner + 0.03f, 4.4f, z + 3.0f}, Hex(0xffffff));
            // Stands 0.005 proud of the white box so it shows in front, and 0.1 smaller all round
            // so the white remains as a frame.
            b.Box({inner - 0.015f, 2.3f, z + 0.1f}, {inner + 0.035f, 4.3f, z + 2.9f},
                  Hex(0xdff3ff));
        }
    }
    // Beams overhead with white strip lights.
    for (float z = 0; z < kSegment; z += 8.0f) {
        b.Box({-wallX, 5.0f, z}, {wallX, 5.3f, z + 0.3f}, Hex(0xd7dde4));
        b.Box({-1.2f, 4.92f, z + 4.0f}, {1.2f, 5.0f, z + 4.3f}, Hex(0xffffff));
    }
    for (int i = 0; i < 4; ++i) {
        const float z = 2.0f + i * kStretch;
        const float side = i % 2 ? 1.0f : -1.0f;
        BenchPress(b, side * 3.3f, z, second, main);
        // Position and side are negated together; flipping just one would grow the rack into the
        // wall.
        DumbbellRack(b, -side * 4.4f, z + 2.0f, -side, main, second);
        Treadmill(b, side * 3.4f, z + 5.5f, main);
        Treadmill(b, side * 3.4f, z + 7.7f, main);
        PunchingBag(b, -side * 3.2f, z + 7.0f, second);
        Kettlebells(b, side * 2.7f, z + 11.0f, main, second);
        WallBars(b, -side * 4.4f, z + 11.0f, Hex(0xc8955f));
        // A stack of mats.
        b.Box({-side * 3.4f - 0.6f, 0, z + 13.0f}, {-side * 3.4f + 0.6f, 0.3f, z + 15.0f}, second);
        // The mats end 15 past the group's z and the next group's bench starts on this same side,
        // so a kStretch a little under 15 would make them overlap.
        b.Box({-side * 3.4f - 0.6f, 0.3f, z + 13.0f}, {-side * 3.4f + 0.6f, 0.5f, z + 15.0f}, main);
    }
}

}  // namespace pp::decor
