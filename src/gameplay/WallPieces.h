#pragma once
// The loose pieces a wall breaks into when fever smashes it. A wall carries the recipe, shared
// by its template and every clone; the pieces themselves (meshes, and the bodies that a physics
// world builds for them) exist only from the first smash, so laying a level out costs nothing
// more; the meshes are cut ahead where the walls were cut off the main thread. Break() swaps the
// shown group's solid parts for kinematic pieces under the same group, which makes them the wall's
// grandchildren with a rigid body that the smash sets free.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace pp {

struct WallPiece {
    MeshRef mesh;      // in the wall's own frame
    Vec3 center{};     // of its box collider, in the wall's own frame
    Vec3 size{};       // of its box collider
    std::string from;  // the group's child whose look it takes and whose place it breaks out of
};

// Where the pieces of one wall shape come from: cut ahead, or once on first demand.
class WallPieceSource {
  public:
    virtual ~WallPieceSource() = default;
    virtual const std::vector<WallPiece>& Pieces() = 0;
    // Whether Pieces() returns at once, without cutting.
    virtual bool cut() const = 0;
};

class WallPieces : public Cloneable<WallPieces> {
  public:
    std::shared_ptr<WallPieceSource> source;
    float pieceMass = 1;

    // Once: hides the solid parts of every shown group, adds their pieces in their place and
    // turns off the wall's own colliders (the pieces would start inside them). Returns the
    // pieces added; 0 on later calls.
    int Break();
    bool broken() const { return broken_; }

  private:
    bool broken_ = false;
};

}  // namespace pp
