#pragma once
// Scenery that passes by as the character runs: every frame its object moves toward the player
// (local -z) as far as the row of walls moved, and once it is below `wrapBelowZ` it jumps
// `wrapBy` ahead, so a few recycled pieces of floor or decor cover the whole track. Following
// the row itself (rather than a speed of its own) keeps the floor and the walls in step: a
// faster level, fever and the gates' speed-up carry over, and the scenery stands still whenever
// the row does (start screen, a fall, the win). The row going back (a revive) moves nothing.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class StencilHandler;

class TrackScroll : public Cloneable<TrackScroll> {
  public:
    float wrapBelowZ = 0;
    float wrapBy = 0;  // 0: never wraps

  protected:
    void Update() override;

  private:
    Handle<StencilHandler> row_;
    float lastRowZ_ = 0;
};

}  // namespace pp
