/*
 * Fills a mesh batch with a long living room: the floor, two side walls with trim and windows,
 * then furniture along z. HomeDecor is the entry point; it picks a row of colours by variant and
 * calls the furniture helpers, which share no state and only append boxes to the batch they are
 * given. Lamp, Plant and TableAndChairs are centred on their x and z, while Sofa and Bookshelf
 * start at z and run towards larger z, with `side` telling which way their depth goes.
 */
#include <cmath>

#include "content/DecorKit.h"

namespace pp::decor {
namespace {

// --- Home: a long living room ---------------------------------------------------------------

void Sofa(MeshBatch& b, float x, float z, float side, Color fabric) {
    const Color dark = Mix(fabric, Hex(0x000000), 0.25f);
    const float w = 0.9f, len = 2.0f;
    // x is the edge nearest the middle of the room and the depth goes outwards from it: x = 4 with
    // side 1 spans 4.0 to 4.9, x = -4 with side -1 spans -4.9 to -4.0.
    const float x0 = side > 0 ? x : x - w, x1 = x0 + w;
    b.Box({x0, 0.0f, z}, {x1, 0.45f, z + len}, fabric);
    // The back takes the outer 0.25 of the depth on either side, so the seat always faces the
    // middle of the room.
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
    // The shade starts at 1.45, a little below the pole's top at 1.5, so the two overlap and no
    // gap shows between them.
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
        // y is the top of the board, where the books stand: 0.05, 0.55, 1.05 and 1.55 for the four
        // shelves.
        const float y = 0.05f + shelf * 0.5f;
        b.Box({x0, y - 0.05f, z}, {x1, y, z + width}, wood);
        float bz = z + 0.1f;
        for (int k = 0; bz < z + width - 0.15f; ++k) {
            // The seeds mix the book, the shelf and z cut to whole units, so book sizes depend on
            // where the bookcase stands and differ in seed from shelf to shelf.
            const float w = 0.06f + Noise(k + shelf * 31, static_cast<int>(z)) * 0.06f;
            const float h = 0.28f + Noise(k * 7 + shelf, static_cast<int>(z) + 3) * 0.14f;
            // Adding the shelf number shifts the colours by one per shelf, so equal colours do not
            // stand in columns: shelf 0 starts with the first colour, shelf 1 with the second.
            b.Box({x0 + 0.05f, y, bz}, {x1 - 0.05f, y + h, bz + w}, books[(k + shelf) % 6]);
            bz += w + 0.01f;
        }
    }
}

void Plant(MeshBatch& b, float x, float z) {
    b.Box({x - 0.22f, 0, z - 0.22f}, {x + 0.22f, 0.45f, z + 0.22f}, Hex(0xd9825b));
    const Color leaves[] = {Hex(0x5fa35f), Hex(0x4c8c52), Hex(0x78b86a)};
    for (int k = 0; k < 7; ++k) {
        // Each leaf turns 0.9 radians further and sits 0.12 higher, so seven leaves climb in a
        // spiral from 0.6 to 1.32 in not quite one turn. The factor 57.3 below turns the angle
        // into degrees, 0.9 becoming about 51.6.
        const float a = static_cast<float>(k) * 0.9f;
        const float r = 0.18f + 0.08f * (k % 3);
        const Vec3 c{x + std::cos(a) * r, 0.6f + 0.12f * k, z + std::sin(a) * r};
        b.TurnedBox(c, {0.28f, 0.08f, 0.16f}, a * 57.3f, leaves[k % 3]);
    }
}

void TableAndChairs(MeshBatch& b, float x, float z) {
    const Color wood = Hex(0xb98255), dark = Hex(0x8c5d3c);
    b.Box({x - 0.5f, 0.72f, z - 0.5f}, {x + 0.5f, 0.78f, z + 0.5f}, wood);
    // The offsets are the low corners of legs 0.06 thick, hence the uneven pair: the legs cover
    // -0.42 to -0.36 and 0.36 to 0.42, which is symmetrical.
    for (float dx : {-0.42f, 0.36f})
        for (float dz : {-0.42f, 0.36f})
            b.Box({x + dx, 0, z + dz}, {x + dx + 0.06f, 0.72f, z + dz + 0.06f}, dark);
    // These are low edges too: the seats cover -0.95 to -0.6 and 0.6 to 0.95, each 0.1 clear of
    // the table top.
    for (float dz : {-0.95f, 0.6f}) {
        b.Box({x - 0.22f, 0.42f, z + dz}, {x + 0.22f, 0.47f, z + dz + 0.35f}, Hex(0x7fb2c9));
        b.Box({x - 0.2f, 0, z + dz + 0.05f}, {x + 0.2f, 0.42f, z + dz + 0.3f}, dark);
    }
}

}  // namespace

// Variants: cream walls with a pink band and blue and rose sofas; pale mint walls with a teal band
// and mustard sofas; soft lilac walls with a plum band and green sofas.
void HomeDecor(MeshBatch& b, int variant) {
    struct Paint {
        unsigned wall, band, sofaA, sofaB;
    };
    constexpr Paint kPaints[kVariants] = {{0xf6ead6, 0xf2c6c2, 0x7fa7c9, 0xe3a5a0},
                                          {0xe4f1e6, 0x7cc2b5, 0xe0b04c, 0x7fa7c9},
                                          {0xeee4f2, 0xb48cc8, 0x7fb88a, 0xe3a5a0}};
    // Variants past the last row wrap round to the first. The remainder keeps the sign of its left
    // side, so variant must not be negative.
    const Paint& paint = kPaints[variant % kVariants];
    Floor(b, 4.2f, 0.3f, 2.4f, Hex(0xc68e5c), Hex(0xb07a4c));
    const Color cream = Hex(paint.wall), base = Hex(0xffffff), band = Hex(paint.band);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 4.2f;
        // The inner face stays at 4.2 from the middle on both sides and the thickness of 0.2 goes
        // outwards.
        const float x0 = side > 0 ? x : x - 0.2f, x1 = x0 + 0.2f;
        Run(b, {x0, -0.05f, 0}, {x1, 3.6f, 0}, cream);
        // A skirting board and a soft pink band at hand height make the length readable.
        const float inner = side > 0 ? x0 - 0.03f : x1;
        Run(b, {inner, -0.05f, 0}, {inner + 0.03f, 0.16f, 0}, base);
        Run(b, {inner, 0.9f, 0}, {inner + 0.03f, 1.0f, 0}, band);
        // Windows with a pale sky behind them.
        for (float z = 6.0f; z < kSegment; z += kStretch) {
            // The frame stands 0.005 proud of the trim's depth on both faces and the pane another
            // 0.005, so no two faces share a plane and flicker. The pane is also 0.1 smaller all
            // round, which leaves the white rim.
            b.Box({inner - 0.005f, 1.4f, z}, {inner + 0.035f, 2.8f, z + 2.2f}, Hex(0xffffff));
            b.Box({inner - 0.01f, 1.5f, z + 0.1f}, {inner + 0.04f, 2.7f, z + 2.1f}, Hex(0xcfe6f5));
        }
    }
    int stretch = 0;
    // The furniture repeats every four stretches; the counter, not z, chooses the set, so a change
    // of kStretch keeps the order.
    for (float z = 2.0f; z < kSegment; z += kStretch, ++stretch) {
        const float left = -3.3f, right = 3.3f;
        switch (stretch % 4) {
            case 0:
                Sofa(b, -4.0f, z, -1, Hex(paint.sofaA));
                Lamp(b, right, z + 1.0f);
                Plant(b, right, z + 7.0f);
                break;
            case 1:
                Bookshelf(b, 4.0f, z, 1);
                Plant(b, left, z + 2.0f);
                TableAndChairs(b, left, z + 8.0f);
                break;
            case 2:
                Sofa(b, 4.0f, z + 4.0f, 1, Hex(paint.sofaB));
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

}  // namespace pp::decor
