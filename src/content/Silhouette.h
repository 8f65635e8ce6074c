#pragma once
// The character's silhouette seen from the front: every shown mesh under an object projected
// along +z (orthographic) onto the x-y plane and filled into a grid of cells. Used to check that
// poses read and differ, and by the offline contact-sheet tool.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

class GameObject;

// The region looked at, in world metres, and its grid.
struct SilhouetteFrame {
    float minX = -1.8f, maxX = 1.8f;
    float minY = 0.0f, maxY = 3.0f;
    int width = 180, height = 150;
    float cellWidth() const { return (maxX - minX) / static_cast<float>(width); }
    float cellHeight() const { return (maxY - minY) / static_cast<float>(height); }
};

struct Silhouette {
    SilhouetteFrame frame;
    std::vector<uint8_t> cells;  // row 0 at the top (maxY), 1 = covered
    // The projected extent of every vertex, in metres (also what falls outside the frame).
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    bool At(int x, int row) const { return cells[static_cast<size_t>(row) * frame.width + x] != 0; }
    int Area() const;  // covered cells
    // Cells covered in one and not the other (same frame).
    int Difference(const Silhouette& other) const;
};

// The silhouette of the shown MeshRenderers under `root` (itself included). Meshes are closed
// solids (the rig's are): only the triangles wound one way are drawn.
Silhouette RenderSilhouette(const GameObject& root, const SilhouetteFrame& frame = {});

}  // namespace pp
