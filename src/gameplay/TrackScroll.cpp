/*
 * Turns the row's change in world z between frames into a local z shift of this object.
 */
#include "gameplay/TrackScroll.h"

#include "core/SingleInstance.h"
#include "gameplay/StencilHandler.h"
#include "platform/scene/Transform.h"

namespace pp {

void TrackScroll::Update() {
    StencilHandler* row = row_.Get();
    if (!row) {
        row = SingleInstance<StencilHandler>::Get();
        if (!row) return;
        row_ = row;
        lastRowZ_ = row->transform().position().z;
        return;
    }
    const float rowZ = row->transform().position().z;
    const float moved = lastRowZ_ - rowZ;
    // Stored before the early return: after a revive from 5 to 23, the next move is measured from
    // 23.
    lastRowZ_ = rowZ;
    if (moved <= 0) return;
    Vec3 p = transform().localPosition();
    p.z -= moved;
    // Without this guard a wrapBy of 0 would loop forever.
    if (wrapBy > 0)
        while (p.z < wrapBelowZ)
            p.z += wrapBy;
    transform().SetLocalPosition(p);
}

}  // namespace pp
