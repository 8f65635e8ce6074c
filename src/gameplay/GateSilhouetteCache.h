#pragma once
// The frozen silhouettes of one gate template by move and slide value: the outline of the pose
// and the two halves of the rim drawn along it. The gates of a level draw their poses from one
// clock reading, so the ten of them share two or three values; each gate of each reload used to
// trace its own. The template's clones share its cache (the rig is the template's).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/PlayerMode.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Handle.h"

namespace pp {

struct GateSilhouette {
    std::vector<Vec2> outline;    // in the gate's own x/y plane
    MeshRef rimLeft, rimRight;    // shared by every gate showing this pose; never edited
    std::vector<MeshRef> figure;  // the frozen body, one mesh per renderer of the figure
};

class GateSilhouetteCache {
  public:
    // Enough for the values of a few levels; the oldest unused entry goes first.
    static constexpr size_t kCapacity = 16;

    // The silhouette of `mode` at exactly `value`, or nullptr; valid until the next Add.
    const GateSilhouette* Find(PlayerMode mode, float value);
    void Add(PlayerMode mode, float value, GateSilhouette silhouette);
    size_t size() const { return entries_.size(); }

    // The pieces of the template's posing rig, gathered at its first pose: [0] the first
    // character's, [1] the second's.
    std::vector<Handle<MeshRenderer>> rigPieces[2];
    bool rigPiecesGathered = false;

  private:
    struct Entry {
        PlayerMode mode;
        float value;
        uint64_t lastUse;
        GateSilhouette silhouette;
    };
    std::vector<Entry> entries_;
    uint64_t uses_ = 0;
};

}  // namespace pp
