// The game's obstacle models with their behaviours, in the game's scene: each kind's behaviour
// points at its own parts in every clone, loose pieces and a standing person's limbs stay out of
// the physics world until set free, and a smash or a touch sets them free.
#include "content/ObstacleBehaviours.h"

#include <gtest/gtest.h>

#include "content/ObstacleModels.h"
#include "gameplay/GameLayers.h"
#include "gameplay/WallLayer.h"
#include "obstacles/AnimatedObstacle.h"
#include "obstacles/BreakableObstacle.h"
#include "obstacles/FurnitureShadow.h"
#include "obstacles/HittableChild.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleParts.h"
#include "obstacles/PiledHittableObstacle.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using K = ObstacleKind;

// True for the root itself as well as for what hangs below it, and false for null, so an unset
// reference fails the check instead of crashing it. A reference still pointing into the prototype
// fails too, since the prototype is not below the clone.
bool Within(const Transform* t, const GameObject& root) {
    return t && (t == &root.transform() || t->IsChildOf(&root.transform()));
}
// Null is tested before the transform is taken; the same holds for the component overload below.
bool Within(const GameObject* part, const GameObject& root) {
    return part && Within(&part->transform(), root);
}
bool Within(const Component* part, const GameObject& root) {
    return part && Within(&part->transform(), root);
}

// Every body below `root` with its colliders: all in the physics world, or none.
void ExpectBodies(const GameObject& root, bool inWorld) {
    // Inactive objects are gathered and then skipped, so a hidden part is not held to either
    // state. A hierarchy with no bodies passes without a single check, so callers that need some
    // must assert that themselves.
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) {
        if (!body->gameObject()->activeInHierarchy()) continue;
        EXPECT_EQ(body->isInWorld(), inWorld) << body->gameObject()->name();
        // Compares the colliders on the body's own object; those on child objects are not looked
        // at here.
        for (Collider* c : body->gameObject()->GetComponents<Collider>())
            EXPECT_EQ(c->isInWorld(), inWorld) << c->gameObject()->name();
    }
}

// Runs each test in the loaded game scene, with Place as the common way to get a clone whose wall
// counts as being in front.
class ObstacleBehavioursTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        // Stored before Load, so the scene starts up with this level already in the preferences.
        Prefs::SetInt("KEY_CURRENT_LEVEL", 2);  // furniture and people show
        scene.Load();
        scene.RunFrames(1);
    }
    // A live clone standing off the track, as at the front of the row.
    GameObject* Place(K kind, float x = 8) {
        // Asks for the template twice and expects the same pointer, then clones it. The clone's
        // layer is switched before the frame runs: left on its waiting layer, its surfaces would
        // stay out of the physics world and the checks for bodies in the world would fail.
        GameObject* prototype = BuildObstacleTemplate(scene.engine(), kind);
        EXPECT_EQ(BuildObstacleTemplate(scene.engine(), kind), prototype) << "built once";
        GameObject* go = scene.engine().Instantiate(*prototype, {x, 0, 25}, Quat::Identity());
        SetWallLayer(*go, kStencilLayer);
        scene.RunFrames(1);
        return go;
    }
};

TEST_F(ObstacleBehavioursTest, EachKindCarriesItsBehaviourPointingAtItsOwnParts) {
    // Takes one clone of each kind in the table and checks it by its declared behaviour. The
    // pointers are compared with components found on the clone, which catches references that were
    // copied from the prototype without being redirected.
    for (const ObstacleInfo& info : ObstacleTable()) {
        SCOPED_TRACE(info.name);
        GameObject* go = Place(info.kind);
        ASSERT_TRUE(go->activeSelf()) << "shown at level index 2";
        // A shadow is optional; when there is one, it must fade its own renderer and not another
        // clone's.
        if (Transform* shadow = go->transform().Find(kObstacleShadowName)) {
            auto* s = shadow->gameObject()->GetComponent<FurnitureShadow>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->meshRenderer.get(), shadow->gameObject()->GetComponent<MeshRenderer>());
        }
        switch (info.behaviour) {
            case ObstacleBehaviour::Hittable: {
                auto* h = go->GetComponent<HittableObstacle>();
                ASSERT_NE(h, nullptr);
                EXPECT_EQ(h->rb.get(), go->GetComponent<Rigidbody>());
                EXPECT_FALSE(h->ragdollOnCollide);
                // Whichever box is hit, its HittableChild has to lead back to the one
                // HittableObstacle on the root.
                for (Collider* c : go->GetComponentsInChildren<Collider>())
                    EXPECT_EQ(c->GetComponent<HittableChild>()->hittableObstacle.get(), h);
                // Furniture has its body in the world from the start, unlike the limbs and loose
                // pieces in the cases below.
                ExpectBodies(*go, true);
                break;
            }
            case ObstacleBehaviour::Person: {
                auto* h = go->GetComponent<HittableObstacle>();
                ASSERT_NE(h, nullptr);
                EXPECT_TRUE(h->animated);
                EXPECT_TRUE(h->ragdollOnCollide);
                EXPECT_EQ(h->animationName, info.idleState);
                ASSERT_NE(h->animator.get(), nullptr);
                EXPECT_TRUE(Within(h->animator.get(), *go));
                // Place has already run a frame, so this shows the idle state really playing and
                // not just its name being stored.
                EXPECT_TRUE(h->animator->IsInState(info.idleState));
                ASSERT_NE(h->ragdoll.get(), nullptr);
                EXPECT_TRUE(Within(h->ragdoll.get(), *go));
                // One box stands in for the limbs, which stay out of the world.
                auto* box = go->GetComponent<BoxCollider>();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isInWorld());
                ExpectBodies(*h->ragdoll->gameObject(), false);
                break;
            }
            // Both behaviours are read through their common PhysicedItem; what differs is checked
            // after the cast further down.
            case ObstacleBehaviour::Piled:
            case ObstacleBehaviour::Breakable: {
                auto* item = go->GetComponent<PhysicedItem>();
                ASSERT_NE(item, nullptr);
                EXPECT_TRUE(item->cohortIndependant);
                EXPECT_TRUE(Within(item->rigidbodiesParent.get(), *go));
                // Without this, an item that found no pieces would pass the loop below unchecked.
                EXPECT_FALSE(item->Rigidbodies().empty());
                for (Rigidbody* body : item->Rigidbodies()) {
                    EXPECT_TRUE(body->isKinematic());
                    EXPECT_FALSE(body->isInWorld()) << body->gameObject()->name();
                }
                // Tells the two component types apart. The static_cast in the other branch relies
                // on this case holding no third type, so a new behaviour added here needs its own
                // branch.
                if (auto* lamp = dynamic_cast<BreakableObstacle*>(item)) {
                    ASSERT_EQ(lamp->cleanObjects.size(), 1u);
                    ASSERT_EQ(lamp->brokenObjects.size(), 1u);
                    EXPECT_TRUE(Within(lamp->cleanObjects[0].get(), *go));
                    // The whole lamp shows while the broken one is hidden, until the smash swaps
                    // them.
                    EXPECT_FALSE(lamp->brokenObjects[0]->activeSelf());
                    EXPECT_EQ(lamp->collider.get(), go->GetComponent<Collider>());
                } else {
                    EXPECT_EQ(static_cast<PiledHittableObstacle*>(item)->collider.get(),
                              go->GetComponent<Collider>());
                }
                break;
            }
            case ObstacleBehaviour::Animated: {
                auto* animal = go->GetComponent<AnimatedObstacle>();
                ASSERT_NE(animal, nullptr);
                EXPECT_EQ(animal->animator.get(), go->GetComponent<Animator>());
                EXPECT_EQ(animal->collider.get(), go->GetComponent<Collider>());
                EXPECT_TRUE(animal->cohortIndependant);
                break;
            }
        }
        // Kinds without a crashable component skip this block, and one without a burst skips the
        // inner part.
        if (auto* crashable = go->GetComponent<CrashableObstacle>()) {
            // The burst is the model's own, hidden until the smash.
            if (crashable->collisionParticles) {
                EXPECT_TRUE(Within(crashable->collisionParticles.get(), *go));
                EXPECT_FALSE(crashable->collisionParticles->gameObject()->activeSelf());
            }
            // The rays meet its back only.
            EXPECT_LE(go->GetComponent<BoxCollider>()->size.z, kObstacleRayFaceDepth);
        }
        // Every clone is placed at the same spot, so each is removed before the next arrives.
        scene.engine().Destroy(go);
    }
}

TEST_F(ObstacleBehavioursTest, WhatTheRaysMeetWaitsOutsideThePhysicsUntilItsWallIsInFront) {
    for (K kind : {K::Sofa, K::CushionPile, K::PersonLeaning}) {
        SCOPED_TRACE(ObstacleInfoOf(kind).name);
        // Cloned directly instead of through Place, because Place would already have switched the
        // layer and the waiting state could not be seen.
        GameObject* go = scene.engine().Instantiate(*BuildObstacleTemplate(scene.engine(), kind),
                                                    {8, 0, 25}, Quat::Identity());
        scene.RunFrames(1);
        // Gathers the surfaces afresh at each call, inactive ones included, so every stage looks
        // at the clone as it is then.
        const auto surfaces = [&] {
            std::vector<Collider*> out;
            for (Collider* c : go->GetComponentsInChildren<Collider>(true))
                if (IsObstacleSurface(*c->gameObject())) out.push_back(c);
            return out;
        };
        // Guards the loops that follow, which would pass on an empty list.
        ASSERT_FALSE(surfaces().empty());
        for (Collider* c : surfaces())
            EXPECT_FALSE(c->isInWorld()) << c->gameObject()->name();
        SetWallLayer(*go, kStencilLayer);
        scene.RunFrames(1);
        for (Collider* c : surfaces()) {
            EXPECT_TRUE(c->isInWorld()) << c->gameObject()->name();
            EXPECT_EQ(c->gameObject()->layer(), kStencilLayer);
        }
        // A kind with no body on its root skips this.
        if (auto* sofa = go->GetComponent<Rigidbody>()) {
            EXPECT_TRUE(sofa->isInWorld()) << "the furniture's body with its parts";
        }
        // The way back has to work as well: returning to the waiting layer takes the surfaces out
        // of the world again.
        SetWallLayer(*go, kWallsLayer);
        scene.RunFrames(1);
        for (Collider* c : surfaces())
            EXPECT_FALSE(c->isInWorld()) << c->gameObject()->name();
    }
}

TEST_F(ObstacleBehavioursTest, ASmashedPileAndABrokenLampSetTheirPiecesFree) {
    for (K kind : {K::LogPile, K::Sandcastle}) {
        GameObject* go = Place(kind);
        auto* item = go->GetComponent<PhysicedItem>();
        // The item is held as a PhysicedItem, so the collision interface is reached by a runtime
        // cast.
        dynamic_cast<ICollided*>(item)->OnCollision();
        scene.RunFrames(2);
        for (Rigidbody* body : item->Rigidbodies()) {
            EXPECT_TRUE(body->isInWorld()) << body->gameObject()->name();
            EXPECT_FALSE(body->isKinematic());
            // A piece that was set free but given no push would still be near rest and fail here.
            EXPECT_GT(body->velocity().Length(), 0.5f) << body->gameObject()->name();
        }
    }
}

// Follows one person through two separate calls: HandleCollision turns the standing figure into a
// ragdoll, and OnCollision later starts the fade that ends with the object switched off.
TEST_F(ObstacleBehavioursTest, APersonTouchedFallsAsARagdollAndFadesAwayWhenSmashed) {
    GameObject* go = Place(K::PersonMeditation);
    auto* person = go->GetComponent<HittableObstacle>();
    Transform* hips = person->ragdoll->transform().Find("Hips");
    ASSERT_NE(hips, nullptr);
    // Copied before the touch, as the start point that the throw is measured from.
    const Vec3 sitting = hips->position();

    person->HandleCollision();
    EXPECT_TRUE(person->collided);
    EXPECT_FALSE(go->GetComponent<BoxCollider>()->enabled()) << "the limbs take over";
    EXPECT_FALSE(person->animator->enabled());
    // The same limbs that must be outside the world while the person is standing must all be in it
    // now.
    ExpectBodies(*person->ragdoll->gameObject(), true);
    for (Rigidbody* bone : person->ragdoll->GetComponentsInChildren<Rigidbody>())
        EXPECT_FALSE(bone->isKinematic());
    scene.RunFrames(30);
    EXPECT_GT(hips->position().z, sitting.z + 0.3f) << "thrown away from the runner";

    person->OnCollision();
    EXPECT_TRUE(person->animator->IsInState(kFadeAwayState));
    // Brackets the moment of switching off: still active after 355 frames, gone after 365. That
    // puts it within five frames of 360, which is six seconds at 60 frames a second.
    scene.RunFrames(6 * 60 - 5);
    EXPECT_TRUE(go->activeSelf());
    scene.RunFrames(10);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace pp
