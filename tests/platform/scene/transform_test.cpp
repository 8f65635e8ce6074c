/*
 * Checks the math and the tree rules of Transform: composing and inverting poses, refreshing
 * cached world matrices, reparenting, and looking up children. The tests build small hierarchies
 * through an Engine, set local values and compare the world values read back, or go the other way
 * round. Expected vectors are worked out by hand and compared with a tolerance, since rotations
 * through Euler angles leave rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace pp {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
  protected:
    // Returns a reference into an object held by the fixture's engine, so it is valid only as long
    // as that engine and that object are.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->transform();
    }
    Engine engine;
};

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    Transform& root = Make("Root");
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalRotation(Quat::Euler(0, 90, 0));
    root.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &root);
    child.SetLocalPosition({0, 0, 1});

    // Scale, rotation and position apply in that order: (0, 0, 1) doubles to (0, 0, 2), the 90
    // degree turn about y makes it (2, 0, 0), and adding the root's 10 gives 12.
    ExpectNear(child.position(), {12, 0, 0});
    // The direction keeps length 1 although the parent scales by 2.
    ExpectNear(child.forward(), {1, 0, 0});
    // The point lies at (0, 0, 2) in the root's space: doubled to 4, turned onto x and shifted by
    // 10, it lands on 14.
    ExpectNear(child.TransformPoint({0, 0, 1}), {14, 0, 0});
    ExpectNear(child.InverseTransformPoint({14, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, MovingAParentMovesCachedChildren) {
    Transform& root = Make("Root");
    Transform& mid = Make("Mid", &root);
    Transform& leaf = Make("Leaf", &mid);
    leaf.SetLocalPosition({0, 1, 0});
    ExpectNear(leaf.position(), {0, 1, 0});  // caches the world matrix of all three
    root.SetLocalPosition({5, 0, 0});
    // Reading the leaf must notice a change two levels up, although nothing was set on the leaf
    // itself.
    ExpectNear(leaf.position(), {5, 1, 0});
    mid.SetLocalRotation(Quat::Euler(0, 0, 90));
    // The quarter turn about z takes the leaf's offset (0, 1, 0) to (-1, 0, 0), and 5 - 1 = 4.
    ExpectNear(leaf.position(), {4, 0, 0});
    root.SetLocalPosition({6, 0, 0});  // root and mid clean again, leaf already dirty
    ExpectNear(leaf.position(), {5, 0, 0});
}

TEST_F(TransformTest, SetWorldPositionAndRotationUnderATransformedParent) {
    Transform& root = Make("Root");
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalRotation(Quat::Euler(0, 45, 0));
    root.SetLocalScale({2, 1, 2});
    Transform& child = Make("Child", &root);
    // The value is a world position, so it has to be turned into a local one through the parent's
    // offset, rotation and scale.
    child.SetPosition({-4, 7, 9});
    ExpectNear(child.position(), {-4, 7, 9});
    Quat want = Quat::Euler(10, 20, 30);
    child.SetRotation(want);
    ExpectNear(child.forward(), want * Vec3::Forward());
    // Moves along the world axes: x goes from -4 to exactly -3, in spite of the child's own
    // rotation and the parent's scale.
    child.Translate({1, 0, 0});
    ExpectNear(child.position(), {-3, 7, 9});
}

struct ParentCase {
    bool worldPositionStays;
    Vec3 expectedLocal;
    Vec3 expectedWorld;
};

class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentTest, KeepsEitherTheWorldOrTheLocalPose) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& t = Make("T");
    t.SetLocalPosition({4, 0, 0});
    // Keeping the world pose gives a local x of (4 - 10) / 2 = -3. Keeping the local pose gives a
    // world x of 10 + 2 * 4 = 18.
    t.SetParent(&parent, GetParam().worldPositionStays);
    ExpectNear(t.localPosition(), GetParam().expectedLocal);
    ExpectNear(t.position(), GetParam().expectedWorld);
    EXPECT_EQ(t.parent(), &parent);
    EXPECT_EQ(parent.childCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Parents, SetParentTest,
                         ::testing::Values(ParentCase{true, {-3, 0, 0}, {4, 0, 0}},
                                           ParentCase{false, {4, 0, 0}, {18, 0, 0}}));

TEST_F(TransformTest, WorldScaleStaysWhenReparenting) {
    Transform& parent = Make("Parent");
    parent.SetLocalScale({2, 4, 1});
    Transform& t = Make("T");
    t.SetParent(&parent);
    // Keeping the world scale at 1 under a parent scaled by (2, 4, 1) needs the inverse of each
    // factor: 1/2, 1/4 and 1.
    ExpectNear(t.localScale(), {0.5f, 0.25f, 1});
    t.SetParent(nullptr);
    ExpectNear(t.localScale(), {1, 1, 1});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, RefusesCyclesAndMixingPrototypesWithLiveObjects) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& proto = engine.CreatePrototype("Proto")->transform();
    ScopedLogCapture log;
    // Three refusals in a row: a parent placed under its own child, a transform under itself, and
    // a live object under a prototype. Each logs one entry and leaves the tree as it was.
    a.SetParent(&b);
    a.SetParent(&a);
    b.SetParent(&proto);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST_F(TransformTest, FindByNameOrPathAmongDirectChildren) {
    Transform& root = Make("Root");
    Transform& arm = Make("Arm", &root);
    Transform& hand = Make("Hand", &arm);
    Make("Hand", &root);  // same name elsewhere
    EXPECT_EQ(root.Find("Arm"), &arm);
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    EXPECT_NE(root.Find("Hand"), &hand) << "a plain name only looks at direct children";
    EXPECT_EQ(root.Find("Arm/Foot"), nullptr);
    // A trailing slash is tolerated, while an empty name below finds nothing.
    EXPECT_EQ(root.Find("Arm/Hand/"), &hand);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_EQ(root.Find("Leg"), nullptr);
}

TEST_F(TransformTest, FindInDescendantsTakesTheFirstDepthFirst) {
    Transform& root = Make("Root");
    Transform& arm = Make("Arm", &root);
    Transform& deepHand = Make("Hand", &arm);
    Transform& hand = Make("Hand", &root);  // a direct child after the arm: found later
    // The arm's whole subtree is searched before the root's second child, so the deeper Hand wins
    // over the direct one.
    EXPECT_EQ(root.FindInDescendants("Hand"), &deepHand);
    EXPECT_EQ(arm.FindInDescendants("Hand"), &deepHand);
    EXPECT_EQ(hand.FindInDescendants("Hand"), nullptr) << "not itself";
    EXPECT_EQ(root.FindInDescendants("Root"), nullptr);
    EXPECT_EQ(root.FindInDescendants("Leg"), nullptr);
}

TEST_F(TransformTest, HierarchyQueries) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& leaf = Make("Leaf", &b);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(leaf.root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(&root));
    // A transform counts as a child of itself here, which callers have to allow for.
    EXPECT_TRUE(leaf.IsChildOf(&leaf));
    EXPECT_FALSE(leaf.IsChildOf(&a));
    // Reparenting appends: a comes after leaf at index 1, and the root is left with b alone.
    a.SetParent(&b);
    EXPECT_EQ(b.GetChild(1), &a);
    EXPECT_EQ(root.childCount(), 1);
}

}  // namespace
}  // namespace pp
