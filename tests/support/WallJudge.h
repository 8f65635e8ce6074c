#pragma once
// Judging wall templates the way the game does: the player posed at a slide value and its own
// pass test (Player::CheckCollision, the markers of the characters the move shows), the wall
// where the game judges it, an obstacle standing in front of it met as an obstacle, not the wall.
// Also a stand-in for the character's clips while the rig has none.

#include <string>
#include <vector>

#include "content/WallHoleGenerator.h"

namespace pp {

class Engine;
class Stencil;
class Transform;

// Arms and legs driven by the slide value, a different movement per move family, for
// developing the walls before the character's own clips exist.
void StandInPose(const SilhouetteRig& rig, PlayerMode mode, float s);

struct WallVerdict {
    std::string name;
    float v = 0;
    bool passesAtV = false;
    bool poseChanges = true;           // false: every slide value gives the same silhouette
    float windowLo = 0, windowHi = 0;  // the passing run of slide values around v
    float failedShare = 0;             // of the samples 0, 0.005 .. 1
    std::vector<bool> passes;          // per sample
};

constexpr int kSlideSamples = 201;

// Places an instance of `wall` at world z `distance` ahead of the rig's root on the "Stencil"
// layer (with its obstacles, unless `withObstacles` is false: they then stay where the rays do
// not see them), steps the physics once, judges every sample with the pass test of the Player on
// the rig's root and removes the instance.
WallVerdict JudgeWall(Engine& engine, const Stencil& wall, const SilhouetteRig& rig,
                      const PoseFunction& pose, float distance, bool withObstacles = true);

// The marker transforms of the characters shown in `mode`.
std::vector<Transform*> RayOrigins(const SilhouetteRig& rig, PlayerMode mode);

}  // namespace pp
