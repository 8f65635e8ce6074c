// The obstacles in front of the catalogue's walls, in every environment: what stands where, that
// the rays meet one in the body's path only through the hole, that the body meets it at the
// wall's own slide value, and that no wall's verdict changes for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "content/ObstacleBehaviours.h"
#include "content/ObstacleModels.h"
#include "content/StencilCatalogue.h"
#include "content/WallObstacles.h"
#include "game/GameManager.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "gameplay/WallLayer.h"
#include "obstacles/CrashableObstacle.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleParts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Time.h"
#include "support/GameSceneFixture.h"
#include "support/WallJudge.h"

namespace pp {
namespace {

// What ObstaclesIn found among one group's children. inPath stays null when the group has no
// crashable obstacle, which is allowed. The pointers are borrowed from the scene, so those taken
// from a placed copy must not be used after Remove.
struct GroupObstacles {
    GameObject* inPath = nullptr;
    std::vector<GameObject*> aside;
};

// Sorts by component, not by name, and looks at direct children only. A child with both components
// counts as crashable, and one with neither is skipped. A second crashable fails the check but
// does not stop the loop, so the later one is returned.
GroupObstacles ObstaclesIn(const Transform& group) {
    GroupObstacles out;
    for (Transform* child : group.children()) {
        GameObject* go = child->gameObject();
        if (go->GetComponent<CrashableObstacle>()) {
            EXPECT_EQ(out.inPath, nullptr) << "two in the path of " << group.gameObject()->name();
            out.inPath = go;
        } else if (go->GetComponent<HittableObstacle>()) {
            out.aside.push_back(go);
        }
    }
    return out;
}

// An obstacle is tied to its table entry by name alone, so the object must carry exactly the name
// in the table. Null means no such entry; the callers assert on it before reading the info.
const ObstacleInfo* InfoNamed(const std::string& name) {
    for (const ObstacleInfo& info : ObstacleTable())
        if (name == info.name) return &info;
    return nullptr;
}

// Reads the number after the last underscore, so a name ending in "_2" gives 2. With no underscore
// rfind gives npos, npos + 1 wraps to 0, and stoi gets the whole name and throws unless it starts
// with a number.
int VariantOf(const Stencil& wall) {
    const std::string& name = wall.gameObject()->name();
    return std::stoi(name.substr(name.rfind('_') + 1));
}

// Lets the middle variant be checked in environments that have no Person kind among their
// obstacles: there furniture is expected in that variant too.
bool HasPeople(Environment environment) {
    for (ObstacleKind kind : ObstaclesOf(environment))
        if (ObstacleInfoOf(kind).behaviour == ObstacleBehaviour::Person) return true;
    return false;
}

class WallObstaclesTest : public GameSceneFixture {
  protected:
    // The order matters: the scene is loaded and run for a frame, then every wall is prepared, and
    // only then is the manager's list copied.
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
        PrepareAllWalls(scene.engine());
        walls = scene.hub().StencilManager()->stencils;
        // A fatal failure in SetUp keeps the test body from running, so no test can pass by
        // looping over an empty or partial list.
        ASSERT_EQ(walls.size(), static_cast<size_t>(kPlayerModeCount * kWallsPerMode));
        // A group's obstacles are laid out when it is first shown; these tests look at all.
        for (Stencil* wall : walls)
            wall->FurnishAll();
    }
    // A live copy of `wall` showing `environment`, `distance` ahead of the player, on the rays'
    // layer; its obstacles too when `withObstacles`.
    GameObject* Place(Stencil& wall, Environment environment, float distance, bool withObstacles) {
        // The environment is set on the catalogue's wall itself, before it is copied, so the copy
        // starts out showing it. The wall keeps that environment until the next call changes it.
        wall.SetEnvironment(environment);
        const Vec3 at = scene.player()->transform().position() + Vec3{0, 0, distance};
        GameObject* instance = scene.engine().Instantiate(*wall.gameObject(), at, Quat::Identity());
        if (withObstacles)
            SetWallLayer(*instance, kStencilLayer);
        else
            instance->SetLayer(kStencilLayer);
        // Stepped once after the layers are set, so the callers' raycasts run against a world that
        // has already taken a step with the copy in place.
        Physics::World().Step(Time::fixedDeltaTime());
        return instance;
    }
    // Switched off before it is destroyed, so that whenever the destruction takes place the copy
    // is out of the way of the next one put at the same spot.
    void Remove(GameObject* instance) {
        instance->SetActive(false);
        scene.engine().Destroy(instance);
    }
    // Looks the group up by name under the given object, so it finds the copy's own group rather
    // than the one on the catalogue's wall. Callers dereference the result, so each wall needs a
    // group for every environment.
    static Transform* Group(GameObject& wall, Environment environment) {
        return wall.transform().Find(ObstacleGroupName(environment));
    }

    // The manager's own walls, not owned here. The ray tests work on copies made by Place.
    std::vector<Stencil*> walls;
};

// Reads the catalogue's walls directly, with no copy and no rays. Exactly one obstacle beside the
// hole is required in each group, while one in the path is optional.
TEST_F(WallObstaclesTest, EveryGroupStandsItsEnvironmentsKindsInTheirPlaces) {
    std::map<Environment, int> inPath;
    for (Stencil* wall : walls) {
        const int variant = VariantOf(*wall);
        for (const ObstacleGroup& g : wall->obstacleGroups) {
            SCOPED_TRACE(wall->gameObject()->name() + " " + EnvironmentName(g.environment));
            const GroupObstacles o = ObstaclesIn(*g.parent);
            // Beside the hole: one piece of furniture, or the person of the middle variant.
            ASSERT_EQ(o.aside.size(), 1u);
            const ObstacleInfo* aside = InfoNamed(o.aside[0]->name());
            ASSERT_NE(aside, nullptr);
            EXPECT_EQ(aside->environment, g.environment);
            EXPECT_EQ(aside->role, ObstacleRole::Aside);
            // Both sides are booleans that must agree, so this fails for a person in the wrong
            // variant as well as for furniture where a person belongs.
            EXPECT_EQ(aside->behaviour == ObstacleBehaviour::Person,
                      variant == kPersonVariant && HasPeople(g.environment));
            const Vec3 p = o.aside[0]->transform().localPosition();
            const ObstacleExtent e = ExtentOf(*o.aside[0]);
            EXPECT_FLOAT_EQ(p.y, 0) << "on the floor";
            EXPECT_NEAR(p.z + e.max.z, -kObstacleBackGap, 1e-5f) << "its back against the wall";
            // Takes the edge nearer the centre line, whichever side the obstacle stands on: edges
            // at 1.2 and 1.8 give 1.2, and so do edges at -1.8 and -1.2.
            EXPECT_GE(std::min(std::abs(p.x + e.min.x), std::abs(p.x + e.max.x)),
                      kAsideNearest - 1e-4f);
            if (!o.inPath) continue;
            ++inPath[g.environment];
            const ObstacleInfo* crashable = InfoNamed(o.inPath->name());
            ASSERT_NE(crashable, nullptr);
            EXPECT_EQ(crashable->environment, g.environment);
            EXPECT_EQ(crashable->role, ObstacleRole::InPath);
            EXPECT_TRUE(o.inPath->GetComponent<CrashableObstacle>()->cohortIndependant);
            EXPECT_FLOAT_EQ(o.inPath->transform().localPosition().y, 0);
            // The rays meet its back only, just in front of the wall.
            auto* face = o.inPath->GetComponent<BoxCollider>();
            // The far side of the collider in the group's space: position, plus the collider's
            // centre, plus half its depth. The sum holds for an obstacle that is neither scaled
            // nor turned.
            const float back =
                o.inPath->transform().localPosition().z + face->center.z + face->size.z * 0.5f;
            EXPECT_NEAR(back, -kObstacleBackGap, 1e-5f);
            EXPECT_LE(face->size.z, kObstacleRayFaceDepth);
        }
    }
    // The counts are reported, not asserted. An environment with no entry in the map reads as 0.
    for (int e = 0; e < kEnvironmentCount; ++e)
        std::printf("%-8s %d of %zu walls with an obstacle in the path\n",
                    EnvironmentName(static_cast<Environment>(e)).c_str(),
                    inPath[static_cast<Environment>(e)], walls.size());
}

TEST_F(WallObstaclesTest, TheRaysMeetAnObstacleInThePathOnlyWhereTheHoleIsBehindIt) {
    const uint32_t mask = Layers::GetMask({"Stencil"});
    for (Stencil* wall : walls)
        for (int e = 0; e < kEnvironmentCount; ++e) {
            const auto environment = static_cast<Environment>(e);
            // The wall alone on the rays' layer: behind the face, the rays must find the hole.
            GameObject* instance = Place(*wall, environment, 3, false);
            const GroupObstacles o = ObstaclesIn(*Group(*instance, environment));
            if (o.inPath) {
                SCOPED_TRACE(wall->gameObject()->name() + " " + EnvironmentName(environment));
                auto* face = o.inPath->GetComponent<BoxCollider>();
                const Transform& t = o.inPath->transform();
                int blocked = 0;
                // Ten by ten samples at 0.05, 0.15 and so on to 0.95 of the width and height, so
                // the exact edges are not tried. At u = 0.05 the ray is 0.45 of the width left of
                // the centre.
                for (float u = 0.05f; u < 1; u += 0.1f)
                    for (float w = 0.05f; w < 1; w += 0.1f) {
                        const Vec3 local = face->center + Vec3{(u - 0.5f) * face->size.x,
                                                               (w - 0.5f) * face->size.y, 0};
                        Vec3 from = t.TransformPoint(local);
                        // Starting one unit before the face with a length of three, the ray goes
                        // two units past it and so through the wall that stands just behind.
                        from.z -= 1;
                        RaycastHit hit;
                        if (Physics::Raycast(from, Vec3::Forward(), 3, mask, hit)) ++blocked;
                    }
                EXPECT_EQ(blocked, 0) << "rays across its face that the wall would have stopped";
            }
            Remove(instance);
        }
}

TEST_F(WallObstaclesTest, AtItsOwnSlideValueTheBodyMeetsTheObstacleInItsPath) {
    const SilhouetteRig rig = FindSilhouetteRig(scene.player()->gameObject());
    const uint32_t mask = Layers::GetMask({"Stencil"});
    // Where the game judges: the wall about to cross the judging line.
    EXPECT_NEAR(scene.stencilHandler()->GetFailOffset() - scene.player()->transform().position().z,
                kJudgedAhead, 1e-5f);
    // The extra 0.02 leaves the wall just short of crossing. The check above ties kJudgedAhead to
    // the handler's own offset, so a moved line fails there instead of leaving the rays to test
    // the wrong distance.
    const float distance = kJudgedAhead + 0.02f;
    int placed = 0, met = 0;
    for (Stencil* wall : walls) {
        const PlayerMode mode = wall->poses.front();
        // The second character takes part only in double modes. This is set anew for each wall,
        // since the one before may have been of the other kind.
        for (size_t i = 0; i < rig.characters.size(); ++i)
            rig.characters[i]->SetActive(i == 0 || PlayerModeUtils::isDoublePlayerMode(mode));
        PoseWithAnimators(rig, mode, wall->slideValue);
        for (int e = 0; e < kEnvironmentCount; ++e) {
            const auto environment = static_cast<Environment>(e);
            GameObject* instance = Place(*wall, environment, distance, true);
            const GroupObstacles o = ObstaclesIn(*Group(*instance, environment));
            if (o.inPath) {
                ++placed;
                bool seen = false;
                for (Transform* marker : RayOrigins(rig, mode)) {
                    RaycastHit hit;
                    // A hit counts only if its collider leads back to this very obstacle; one on
                    // the wall or on the obstacle beside the hole does not. One ray out of all the
                    // markers is enough. The cast makes both sides the same interface pointer, so
                    // they can be compared.
                    if (Physics::Raycast(marker->position(), Vec3::Forward(), Player::kRayLength,
                                         mask, hit) &&
                        ObstacleOf(hit.collider) ==
                            dynamic_cast<ICollided*>(o.inPath->GetComponent<CrashableObstacle>()))
                        seen = true;
                }
                met += seen;
                EXPECT_TRUE(seen) << wall->gameObject()->name() << " "
                                  << EnvironmentName(environment);
            }
            Remove(instance);
        }
    }
    std::printf("%d of %d obstacles in the path met at their wall's slide value\n", met, placed);
}

// The two judgements of a wall differ only in the last argument, so a mismatch points to the
// obstacles. The verdicts are compared with each other, not with an expected result: a wall that
// fails both ways still passes here.
TEST_F(WallObstaclesTest, NoWallsVerdictChangesForItsObstaclesInAnyEnvironment) {
    const SilhouetteRig rig = FindSilhouetteRig(scene.player()->gameObject());
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const auto environment = static_cast<Environment>(e);
        for (Stencil* wall : walls) {
            wall->SetEnvironment(environment);
            const WallVerdict with =
                JudgeWall(scene.engine(), *wall, rig, PoseWithAnimators, 3.45f);
            const WallVerdict without =
                JudgeWall(scene.engine(), *wall, rig, PoseWithAnimators, 3.45f, false);
            EXPECT_EQ(with.passes, without.passes)
                << wall->gameObject()->name() << " " << EnvironmentName(environment);
        }
    }
}

}  // namespace
}  // namespace pp
