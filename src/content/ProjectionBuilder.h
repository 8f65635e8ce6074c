#pragma once
// The character's silhouette on the front wall, tinted by the pass test.

#include "platform/math/Math.h"

namespace pp {

class CharacterProjection;
class Engine;
class StencilHandler;
class Transform;

struct ProjectionLook {
    // Before the run, when no pass test has been made: a faint shadow of the pose.
    static constexpr Color kNeutral{0.11f, 0.08f, 0.19f, 0.45f};
    static constexpr Color kFits{0.22f, 0.85f, 0.42f, 0.8f};
    static constexpr Color kHits{1.0f, 0.23f, 0.31f, 0.8f};
    // In front of the wall's face (at the wall's local z 0), so the wall never covers it.
    static constexpr float kInFrontOfWall = 0.02f;
};

// Builds the projection as a child of the handler (so it rides with the row of walls, on the
// front wall), following `body`, and hands it to the handler. Build it after the body: it copies
// the body's pose once the body's animators have set it.
CharacterProjection* BuildCharacterProjection(Engine& engine, StencilHandler& handler,
                                              Transform& body);

}  // namespace pp
