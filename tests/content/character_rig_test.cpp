/*
 * Checks the built player figures: bone tree, left and right symmetry, ragdoll bodies, ray
 * markers, poses and outfits. The fixture builds the player in a new engine with physics attached
 * and takes its first two children as the characters. Poses come from the Animator, which plays a
 * move and reads "flipTime" as the place within it; tests then read the transforms or run frames
 * so that physics meets the pose. In the fall test the bones pass from the Animator to physics and
 * back, so the order of switching one off and the other on matters.
 */
#include "content/CharacterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/PlayerBuilder.h"
#include "content/Silhouette.h"
#include "core/PlayerMode.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RagdollSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"

namespace pp {
namespace {

// Where a marker stood at each physics step.
class MarkerProbe : public Cloneable<MarkerProbe> {
  public:
    // Must be set before the first physics step, because FixedUpdate uses it without a null check.
    Transform* marker = nullptr;
    // Grows by one entry with each FixedUpdate, so seen[n] belongs to step n, counted from 0.
    std::vector<Vec3> seen;

  protected:
    void FixedUpdate() override { seen.push_back(marker->position()); }
};

class CharacterRigTest : public testing::Test {
  protected:
    // Layers and the physics world come before BuildPlayer, because the figures it makes carry
    // layers, colliders and bodies. The tests rely on children 0 and 1 of the root being the two
    // characters.
    void SetUp() override {
        RegisterGameLayers();
        PhysicsWorld::Attach(engine);
        root = BuildPlayer(engine);
        player = root->GetComponent<Player>();
        for (int i = 0; i < 2; ++i)
            characters.push_back(root->transform().GetChild(i)->gameObject());
    }
    // Searches depth first and returns the first match, or null if there is none. The starting
    // transform itself is not compared, and a child's name is checked before its own children are
    // searched.
    static Transform* FindDeep(Transform& under, const std::string& name) {
        for (Transform* c : under.children()) {
            if (c->gameObject()->name() == name) return c;
            if (Transform* t = FindDeep(*c, name)) return t;
        }
        return nullptr;
    }
    // Evaluate() poses the bones at once, so callers can read transforms without running a frame,
    // even for a hidden character. The tests pass slides from 0, the start of the move, to 1, its
    // end.
    void Pose(GameObject* character, PlayerMode mode, float slide) {
        auto* a = character->GetComponent<Animator>();
        a->Play(PlayerModeUtils::getAnimationName(mode));
        a->SetFloat("flipTime", slide);
        a->Evaluate();
    }

    // Googletest makes a new fixture for each test, so poses and outfit changes do not carry over.
    // The pointers below refer to objects of this engine and are good only while it lives.
    Engine engine;
    GameObject* root = nullptr;
    Player* player = nullptr;
    std::vector<GameObject*> characters;
};

TEST_F(CharacterRigTest, BonesFollowTheRigHierarchy) {
    struct Link {
        const char* bone;
        const char* parent;
    };
    const Link links[] = {
        {"Spine", "Hips"},
        {"Chest", "Spine"},
        {"Neck", "Chest"},
        {"Head", "Neck"},
        {"Shoulder_L", "Chest"},
        {"UpperArm_L", "Shoulder_L"},
        {"Forearm_L", "UpperArm_L"},
        {"Hand_L", "Forearm_L"},
        {"Thigh_L", "Hips"},
        {"Shin_L", "Thigh_L"},
        {"Foot_L", "Shin_L"},
        {"Shoulder_R", "Chest"},
        {"UpperArm_R", "Shoulder_R"},
        {"Forearm_R", "UpperArm_R"},
        {"Hand_R", "Forearm_R"},
        {"Thigh_R", "Hips"},
        {"Shin_R", "Thigh_R"},
        {"Foot_R", "Shin_R"},
    };
    // Each of the 18 links names one bone below another; the added 1 is Hips, which has no bone
    // above it, making 19.
    EXPECT_EQ(RigBoneNames().size(), std::size(links) + 1);
    for (size_t c = 0; c < characters.size(); ++c) {
        Transform& character = characters[c]->transform();
        Transform* hips = character.Find("Hips");
        ASSERT_NE(hips, nullptr);
        // boneRoots runs parallel to characters: entry c is the Hips of character c.
        EXPECT_EQ(player->boneRoots[c], hips);
        for (const Link& l : links) {
            Transform* bone = FindDeep(character, l.bone);
            ASSERT_NE(bone, nullptr) << l.bone;
            EXPECT_EQ(bone->parent()->gameObject()->name(), l.parent) << l.bone;
        }
    }
    // Left is -x, the figure faces +z and stands on the floor.
    EXPECT_LT(FindDeep(characters[0]->transform(), "Hand_L")->position().x, 0);
    // The point lies 0.15 along the foot's own z axis. With the foot joint near z = 0 it lands
    // near 0.15, while a foot turned backwards would put it near -0.15 and fail.
    EXPECT_GT(FindDeep(characters[0]->transform(), "Foot_L")->TransformPoint({0, 0, 0.15f}).z,
              0.1f);
}

// Each right bone is its left one mirrored across x = 0: joint, body and collider, in the
// same place of the list after the left side's chain.
TEST_F(CharacterRigTest, RightBonesMirrorTheLeftOnes) {
    EXPECT_EQ(RigBoneNames(),
              (std::vector<std::string>{"Hips", "Spine", "Chest", "Neck", "Head", "Shoulder_L",
                                        "UpperArm_L", "Forearm_L", "Hand_L", "Shoulder_R",
                                        "UpperArm_R", "Forearm_R", "Hand_R", "Thigh_L", "Shin_L",
                                        "Foot_L", "Thigh_R", "Shin_R", "Foot_R"}));
    Transform& character = characters[0]->transform();
    // Only x changes sign: {-0.2, 1, 0.1} becomes {0.2, 1, 0.1}.
    auto mirrored = [](Vec3 v) { return Vec3{-v.x, v.y, v.z}; };
    for (const char* limb : {"Shoulder", "UpperArm", "Forearm", "Hand", "Thigh", "Shin", "Foot"}) {
        Transform* left = FindDeep(character, std::string(limb) + "_L");
        Transform* right = FindDeep(character, std::string(limb) + "_R");
        ASSERT_NE(left, nullptr) << limb;
        ASSERT_NE(right, nullptr) << limb;
        // Local positions compare each joint with its own parent, so a misplaced shoulder is
        // reported once and not again for every bone down the arm.
        EXPECT_EQ(right->localPosition(), mirrored(left->localPosition())) << limb;
        const Collider* l = left->gameObject()->GetComponent<Collider>();
        const Collider* r = right->gameObject()->GetComponent<Collider>();
        ASSERT_NE(l, nullptr) << limb;
        ASSERT_NE(r, nullptr) << limb;
        EXPECT_EQ(r->center, mirrored(l->center)) << limb;
        const MeshRenderer* lm = left->gameObject()->GetComponent<MeshRenderer>();
        const MeshRenderer* rm = right->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_EQ(rm->mesh()->bounds().center(), mirrored(lm->mesh()->bounds().center())) << limb;
    }
}

TEST_F(CharacterRigTest, RagdollBodiesStartKinematicJoinedToTheBoneAbove) {
    for (GameObject* character : characters) {
        int bodies = 0;
        // The true argument takes in inactive objects, which is needed because the second
        // character starts hidden.
        for (Rigidbody* body : character->GetComponentsInChildren<Rigidbody>(true)) {
            ++bodies;
            GameObject* bone = body->gameObject();
            EXPECT_TRUE(body->isKinematic()) << bone->name();
            EXPECT_GT(body->mass, 0) << bone->name();
            EXPECT_FALSE(bone->GetComponents<Collider>().empty()) << bone->name();
            auto* joint = bone->GetComponent<RagdollJoint>();
            if (bone->name() == "Hips") {
                // Hips is the top of the ragdoll, so there is no bone above for it to be joined
                // to.
                EXPECT_EQ(joint, nullptr);
                continue;
            }
            ASSERT_NE(joint, nullptr) << bone->name();
            // The joint ties to the nearest ancestor with a body: a bone, never the character.
            Transform* up = bone->transform().parent();
            while (up && !up->gameObject()->GetComponent<Rigidbody>())
                up = up->parent();
            ASSERT_NE(up, nullptr) << bone->name();
            // The Spine's nearest body is on Hips itself, so this relies on IsChildOf counting a
            // transform as a child of itself.
            EXPECT_TRUE(up->IsChildOf(player->boneRoots[0]) || up->IsChildOf(player->boneRoots[1]));
            // Only hinges are checked for an angle range, and equal limits fail too, since such a
            // hinge could not bend.
            if (joint->kind == JointKind::Hinge) {
                EXPECT_LT(joint->hingeMinDeg, joint->hingeMaxDeg);
            }
        }
        // With the checks above, an equal count means that no bone was left without a body.
        EXPECT_EQ(bodies, static_cast<int>(RigBoneNames().size()));
    }
}

TEST_F(CharacterRigTest, TheBodyNeverBlocksThePassTestRays) {
    // The mask has one bit set for each named layer. A collider on layer n owns bit 1 << n, so a
    // zero result means these rays pass through it.
    const uint32_t rays = Layers::GetMask({"Stencil"});
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        EXPECT_EQ(rays & (1u << c->gameObject()->layer()), 0u) << c->gameObject()->name();

    // A wall on the rays' layer just in front: every marker's ray reaches it, whatever limbs
    // lie in between.
    GameObject* wall = engine.CreateGameObject("Wall");
    wall->SetLayer(kStencilLayer);
    // The wall is 0.2 deep, so its near face is at z = 1.1. It spans x from -3 to 3 and y from
    // -0.5 to 3.5, which covers the figure, and a ray of length 3 from a marker near z = 0 reaches
    // it.
    wall->transform().SetPosition({0, 1.5f, 1.2f});
    wall->AddComponent<BoxCollider>()->size = {6, 4, 0.2f};
    Pose(characters[0], PlayerMode::Burpee, 0.5f);  // arms in front of the body
    // Frames run before the rays are cast, so that physics can take in the new wall and the pose.
    engine.RunFrames(2);
    const auto markers = Player::FindRayCastInChildren(&characters[0]->transform());
    for (Transform* m : markers) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(m->position(), {0, 0, 1}, 3, rays, hit))
            << m->gameObject()->name();
        // A ray that misses leaves no collider, and the check turns that into a failed comparison
        // instead of a null dereference.
        EXPECT_EQ(hit.collider ? hit.collider->gameObject() : nullptr, wall);
    }
}

// The wall's hole is the body's outline grown by a margin: a marker inside the body projects
// inside the hole in every pose of every move (the hole is cut from the body alone).
TEST_F(CharacterRigTest, MarkersSitInsideTheBodyInEveryPose) {
    // Only the cell counts are set here; the frame keeps its own world edges. The smaller the
    // cells, the more exactly a marker is tested against the outline.
    SilhouetteFrame fine;
    fine.width = 360;
    fine.height = 300;
    const char* parts[] = {"Head",    "Chest",  "Shoulder_L", "Shoulder_R", "Elbow_L",
                           "Elbow_R", "Hand_L", "Hand_R",     "Hips",       "Knee_L",
                           "Knee_R",  "Foot_L", "Foot_R"};
    for (GameObject* character : characters) {
        const auto markers = Player::FindRayCastInChildren(&character->transform());
        // The list above has 13 names, so each character must carry at least one marker beyond
        // them.
        EXPECT_GE(markers.size(), 14u);
        std::set<std::string> names;
        for (Transform* m : markers)
            names.insert(m->gameObject()->name());
        for (const char* p : parts)
            EXPECT_EQ(names.count(std::string("RayGenPoint_") + p), 1u) << p;
    }
    characters[1]->SetActive(false);
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        // Both ends of the move and five places between are tried, because a limb can swing out
        // midway while the ends look fine.
        for (float slide : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
            Pose(characters[0], mode, slide);
            const Silhouette s = RenderSilhouette(*characters[0], fine);
            for (Transform* m : Player::FindRayCastInChildren(&characters[0]->transform())) {
                const Vec3 p = m->position();
                // Turns a world position into a grid cell, dropping z because the outline is seen
                // from the front. Columns count from the left edge and rows count down from the
                // top: with cells 0.01 high, a marker 0.255 below maxY is in row 25.
                const int x = static_cast<int>((p.x - fine.minX) / fine.cellWidth());
                const int row = static_cast<int>((fine.maxY - p.y) / fine.cellHeight());
                // An ASSERT stops the test here, so At() is not asked for a cell outside the grid.
                ASSERT_TRUE(x >= 0 && x < fine.width && row >= 0 && row < fine.height);
                EXPECT_TRUE(s.At(x, row))
                    << m->gameObject()->name() << " outside the body in "
                    << PlayerModeUtils::getAnimationName(mode) << " at " << slide;
            }
        }
    }
}

// The rig's own bodies and joints hold together in a fall from a pose, and come back exactly.
TEST_F(CharacterRigTest, TheRigFallsFromAPoseAndStandsBackUp) {
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // The box is 1 thick and centred at y = -0.5, so its top face is the ground at y = 0.
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject* c1 = characters[0];
    for (PlayerMode mode : {PlayerMode::Cartwheel, PlayerMode::Squat, PlayerMode::Kick}) {
        Pose(c1, mode, 0.4f);
        engine.RunFrames(1);
        // Captured after a frame with the Animator still in charge, so this is the pose the figure
        // has when the fall begins and the one it must return to.
        const std::vector<BonePose> hit = CaptureBonePoses(*player->boneRoots[0]->gameObject());
        // The Animator goes off before the bodies are released; left on, it would keep writing the
        // bones that physics is now moving.
        c1->GetComponent<Animator>()->SetEnabled(false);
        SetRagdollKinematic(*c1, false);
        // The figure faces +z, so this pushes the chest backwards and the fall does not depend on
        // how well the pose happens to balance.
        FindDeep(c1->transform(), "Chest")
            ->gameObject()
            ->GetComponent<Rigidbody>()
            ->AddForce({0, 0, -300});
        engine.RunFrames(180);                                             // 3 s
        EXPECT_LT(FindDeep(c1->transform(), "Head")->position().y, 0.6f);  // lying down
        for (Rigidbody* body : c1->GetComponentsInChildren<Rigidbody>()) {
            const Vec3 p = body->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_GT(p.y, -0.2f) << body->gameObject()->name();  // on the floor, not through it
            EXPECT_LT(body->velocity().Length(), 0.5f) << body->gameObject()->name();
            // Still joined: no bone flew off its parent.
            Transform* up = body->transform().parent();
            // The parent of Hips is the character object, which does not fall with the bones, so
            // the distance is measured only for the bones below Hips.
            if (up != &c1->transform()) {
                EXPECT_LT((p - up->position()).Length(), 0.5f) << body->gameObject()->name();
            }
        }
        // The bodies are made kinematic before the pose is written back, so that physics no longer
        // moves the bones. The rotations are then compared before another frame runs, because the
        // Animator would pose them again.
        SetRagdollKinematic(*c1, true);
        RestoreBonePoses(hit);
        c1->GetComponent<Animator>()->SetEnabled(true);
        for (const BonePose& b : hit)
            EXPECT_EQ(b.bone->localRotation(), b.localRotation);
    }
}

// The wall generator may pose character 2 while it is hidden; shown for a two-character level, it
// still stands neutral first, so its joints take the neutral pose as their rest.
TEST_F(CharacterRigTest, ACharacterPosedWhileHiddenShowsUpNeutral) {
    GameObject* c2 = characters[1];
    Pose(c2, PlayerMode::Cartwheel, 0.5f);
    Transform* head = FindDeep(c2->transform(), "Head");
    // Proves that the pose took hold while the character was hidden; otherwise the neutral
    // rotations found later would show nothing.
    ASSERT_NE(FindDeep(c2->transform(), "Hips")->localRotation(), Quat::Identity());
    c2->SetActive(true);
    // Called without true, this finds active objects only, so the character has to be shown first
    // or the loop would check no joints.
    for (RagdollJoint* joint : c2->GetComponentsInChildren<RagdollJoint>()) {
        EXPECT_TRUE(joint->isFormed()) << joint->gameObject()->name();
        const Quat r = joint->restRotation();
        // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the rest
        // rotation is neutral.
        EXPECT_NEAR(std::fabs(r.w), 1, 1e-5f) << joint->gameObject()->name();
    }
    EXPECT_EQ(head->localRotation(), Quat::Identity());
    engine.RunFrames(1);  // then the animator poses it again
    EXPECT_NE(FindDeep(c2->transform(), "Hips")->localRotation(), Quat::Identity());
}

// The slide set in a frame's Update is the pose the next physics steps test.
TEST_F(CharacterRigTest, APoseSetInAFrameIsWhatTheNextPhysicsStepSees) {
    auto* animator = characters[0]->GetComponent<Animator>();
    // Evaluate() is not called here, so the pose has to come from the frame itself, which is the
    // order under test.
    animator->Play("JumpingJacks");
    animator->SetFloat("flipTime", 0);
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<MarkerProbe>();
    probe->marker = FindDeep(characters[0]->transform(), "RayGenPoint_Hand_L");
    engine.Frame(0.02f);
    const Vec3 down = probe->marker->position();
    animator->SetFloat("flipTime", 1);  // as the finger does in Update
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    // Each 0.02 frame runs one physics step, and the step comes before that frame's posing. So
    // seen[1] holds the pose left by the first frame, and seen[2] the one set for the second.
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen[1], down);             // that frame's step ran before the finger moved
    EXPECT_GT(probe->seen[2].y, down.y + 1.0f);  // the hand is up over the head
}

TEST_F(CharacterRigTest, OutfitObjectsAreNamedVariantsThatSwitchTheirPieces) {
    const auto& names = OutfitVariantNames();
    for (const auto* table :
         {&player->p1PlayerPants, &player->p1PlayerShirts, &player->p1PlayerShoes,
          &player->p2PlayerPants, &player->p2PlayerShirts, &player->p2PlayerShoes})
        for (const std::string& n : *table)
            EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    // Both characters need an object for every variant, including those not worn, so that an
    // outfit can be changed by name.
    for (GameObject* character : characters)
        for (const std::string& n : names)
            EXPECT_NE(character->transform().Find(n), nullptr) << n;

    // The chosen outfit is what shows; the player knows where hair and accessories hang.
    EXPECT_EQ(player->p1PantsString, "TCP_Female_Pants_11A");
    ASSERT_NE(player->p1HairParent, nullptr);
    ASSERT_NE(player->p2HairParent, nullptr);
    EXPECT_TRUE(player->p1HairParent->IsChildOf(&characters[0]->transform()));
    EXPECT_TRUE(player->p2HairParent->IsChildOf(&characters[1]->transform()));
    EXPECT_TRUE(player->p1HairParent->Find(player->p1HairString)->gameObject()->activeSelf());
    EXPECT_TRUE(player->p2HairParent->Find(player->p2HairString)->gameObject()->activeSelf());
    // The first character's hair parent also holds the second one's style, switched off. This
    // relies on the two hair names being different.
    EXPECT_FALSE(player->p1HairParent->Find(player->p2HairString)->gameObject()->activeSelf());
    ASSERT_NE(player->p1AccessoriesParent, nullptr);
    EXPECT_TRUE(player->p1AccessoriesParent->activeInHierarchy());

    Transform& c1 = characters[0]->transform();
    // The search goes through transforms and so finds switched-off pieces too. The result is used
    // unchecked, so the name must exist.
    auto piece = [&](const char* name) { return FindDeep(c1, name)->gameObject(); };
    // A piece is named after its variant and the bone it covers, so the worn 11A trousers have a
    // piece called TCP_Female_Pants_11A_Shin_L.
    EXPECT_TRUE(piece("TCP_Female_Pants_11A_Shin_L")->activeInHierarchy());
    EXPECT_FALSE(piece("TCP_Female_Pants_11D_Thigh_L")->activeInHierarchy());
    const Color longs = piece("TCP_Female_Pants_11A_Thigh_L")
                            ->GetComponent<MeshRenderer>()
                            ->sharedMaterial()
                            ->color();
    const Color shorts = piece("TCP_Female_Pants_11D_Thigh_L")
                             ->GetComponent<MeshRenderer>()
                             ->sharedMaterial()
                             ->color();
    EXPECT_NE(longs, shorts);

    // Only the two variant objects are switched by hand; their pieces on both legs have to follow.
    c1.Find("TCP_Female_Pants_11A")->gameObject()->SetActive(false);
    c1.Find("TCP_Female_Pants_11D")->gameObject()->SetActive(true);
    EXPECT_FALSE(piece("TCP_Female_Pants_11A_Shin_L")->activeInHierarchy());
    EXPECT_TRUE(piece("TCP_Female_Pants_11D_Thigh_L")->activeInHierarchy());
    EXPECT_TRUE(piece("TCP_Female_Pants_11D_Thigh_R")->activeInHierarchy());

    // Hiding the whole character and showing it again keeps the outfit as it was.
    characters[0]->SetActive(false);
    characters[0]->SetActive(true);
    EXPECT_TRUE(piece("TCP_Female_Pants_11D_Hips")->activeInHierarchy());
    EXPECT_FALSE(piece("TCP_Female_Pants_11A_Hips")->activeInHierarchy());

    // A shown character two wakes its own outfit the same way.
    characters[1]->SetActive(true);
    Transform& c2 = characters[1]->transform();
    EXPECT_TRUE(FindDeep(c2, "TCP_Female_Shoes_11E_Foot_R")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(FindDeep(c2, "TCP_Female_Shoes_11A_Foot_R")->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace pp
