/*
 * Finds out at which slide values a wall lets the player through. JudgeWall puts a copy of the
 * wall in front of the player, then for each sample poses the rig with the given function and asks
 * the player's own collision check. From the samples it derives the share of failures and the
 * passing window around the wall's own value. StandInPose moves a few bones by simple formulas and
 * takes the same arguments as such a pose function. The player's mode is restored and the copy
 * destroyed before the verdict is returned.
 */
#include "support/WallJudge.h"

#include <cmath>

#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/WallLayer.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace pp {
namespace {

// Searches depth first, starting with the transform itself, and gives the first match or nullptr.
Transform* FindDeep(Transform& t, std::string_view name) {
    if (t.gameObject()->name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* f = FindDeep(*t.GetChild(i), name)) return f;
    return nullptr;
}

// Replaces the bone's rotation instead of adding to it, and leaves a character without that bone
// as it is.
void Turn(Transform& character, std::string_view bone, Vec3 euler) {
    if (Transform* t = FindDeep(character, bone)) t->SetLocalRotation(Quat::Euler(euler));
}

}  // namespace

void StandInPose(const SilhouetteRig& rig, PlayerMode mode, float s) {
    // The modes share four movements in rotation, so mode 6 moves like mode 2.
    const int family = static_cast<int>(mode) % 4;
    for (GameObject* c : ShownCharacters(rig, mode)) {
        // From the neutral pose, whatever the animator last set.
        if (auto* animator = c->GetComponent<Animator>()) animator->ResetToRest();
        Transform& t = c->transform();
        // Angles grow linearly with s: in family 1, s = 0.5 gives arms at 75 and legs at 15. What
        // a family does not set stays 0.
        float armL = 0, armR = 0, legs = 0;
        switch (family) {
            case 0:  // arms up sideways
                armL = armR = 165 * s;
                break;
            case 1:  // jumping jack
                armL = armR = 150 * s;
                legs = 30 * s;
                break;
            case 2:  // one arm sweeps over, the other stays out
                armL = 40;
                armR = 170 * s;
                break;
            case 3:  // legs open, arms follow a little
                armL = armR = 60 * s;
                legs = 40 * s;
                break;
        }
        // Left and right take opposite signs, so equal angles make a mirrored pose.
        Turn(t, "UpperArm_L", {0, 0, -armL});
        Turn(t, "UpperArm_R", {0, 0, armR});
        Turn(t, "Thigh_L", {0, 0, -legs});
        Turn(t, "Thigh_R", {0, 0, legs});
    }
}

std::vector<Transform*> RayOrigins(const SilhouetteRig& rig, PlayerMode mode) {
    std::vector<Transform*> out;
    for (GameObject* c : ShownCharacters(rig, mode)) {
        std::vector<Transform*> points = Player::FindRayCastInChildren(&c->transform());
        out.insert(out.end(), points.begin(), points.end());
    }
    return out;
}

WallVerdict JudgeWall(Engine& engine, const Stencil& wall, const SilhouetteRig& rig,
                      const PoseFunction& pose, float distance, bool withObstacles) {
    // Only the wall's first pose is judged, so the list must not be empty.
    const PlayerMode mode = wall.poses.front();
    WallVerdict verdict;
    verdict.name = wall.gameObject()->name();
    verdict.v = wall.slideValue;

    const Vec3 at = rig.player->transform().position() + Vec3{0, 0, distance};
    GameObject* instance = engine.Instantiate(*wall.gameObject(), at, Quat::Identity());
    if (withObstacles)
        SetWallLayer(*instance, kStencilLayer);
    else
        instance->SetLayer(kStencilLayer);
    // The step comes after the copy is placed and given its layer, and before the first check, so
    // the checks meet a world that has been updated with it.
    Physics::World().Step(Time::fixedDeltaTime());

    // The game's own pass test, with the markers the move shows.
    Player* player = rig.player->GetComponent<Player>();
    const PlayerMode shown = player->playerMode;
    player->SetPlayerMode(mode);
    const std::vector<Transform*>& origins = player->c1Andc2RayGenPoints;
    // The pose is set first, so both the recorded marker positions and the collision check belong
    // to slide value s.
    auto passes = [&](float s, std::vector<Vec3>* seen) {
        pose(rig, mode, s);
        if (seen)
            for (Transform* o : origins)
                seen->push_back(o->position());
        return !player->CheckCollision().hitWall;
    };

    std::vector<Vec3> first, other;
    // Only the marker positions matter here. They are compared exactly with those at 0.5 and 1,
    // and a single difference shows that the pose follows the slide.
    passes(0, &first);
    verdict.poseChanges = false;
    for (float s : {0.5f, 1.0f}) {
        other.clear();
        passes(s, &other);
        if (other != first) verdict.poseChanges = true;
    }
    int failed = 0;
    verdict.passes.resize(kSlideSamples);
    for (int i = 0; i < kSlideSamples; ++i) {
        // Sample i stands for slide value i * 0.005, so sample 100 is 0.5.
        verdict.passes[i] = passes(i * 0.005f, nullptr);
        if (!verdict.passes[i]) ++failed;
    }
    verdict.failedShare = static_cast<float>(failed) / kSlideSamples;
    // Tested at the exact value, which may lie between two samples.
    verdict.passesAtV = passes(wall.slideValue, nullptr);
    // The nearest sample: 0.333 / 0.005 is about 66.6 and gives 67. Rounding also keeps a quotient
    // just under a whole number from falling to the sample below.
    const int c = static_cast<int>(std::lround(wall.slideValue / 0.005f));
    // The window grows both ways from this sample until a neighbour fails, so a separate passing
    // stretch elsewhere is not counted. If samples 90 to 110 pass around 100, it runs from 0.45 to
    // 0.55. If the sample itself fails, the window keeps its initial values.
    if (verdict.passes[c]) {
        int lo = c, hi = c;
        while (lo > 0 && verdict.passes[lo - 1])
            --lo;
        while (hi + 1 < kSlideSamples && verdict.passes[hi + 1])
            ++hi;
        verdict.windowLo = lo * 0.005f;
        verdict.windowHi = hi * 0.005f;
    }

    player->SetPlayerMode(shown);
    // Switched off first, so the copy is already inactive whenever the engine actually removes it.
    instance->SetActive(false);
    engine.Destroy(instance);
    return verdict;
}

}  // namespace pp
