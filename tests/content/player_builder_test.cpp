/*
 * Builds the player in a fresh engine and inspects the finished hierarchy: the root with its tag
 * and position, the two characters under it, their animation states and their ray cast markers. A
 * second test measures the visible first character and the marker heights in world space. Those
 * heights count from y = 0, which works because that player is built without a position of its
 * own.
 */
#include "content/PlayerBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// The top of what is shown (the hidden outfits and skins wear other hats).
float TopOf(GameObject* root) {
    // Lower than any real mesh, so the first renderer replaces it; with nothing shown, this value
    // is what comes back.
    float top = -1e9f;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false)) {
        const Bounds b = r->mesh()->bounds();
        top = std::max(top, r->transform().TransformPoint(b.max).y);
    }
    return top;
}

TEST(PlayerBuilderTest, BuildsTheTwoCharacterPlayer) {
    Engine engine;
    GameObject* root = BuildPlayer(engine, nullptr, {0, 0, 2});
    EXPECT_EQ(root->name(), "Player");
    EXPECT_TRUE(root->CompareTag("Player"));
    auto* player = root->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(root->transform().position(), (Vec3{0, 0, 2}));

    // Must hold before the two GetChild calls below, hence an assertion that ends the test.
    ASSERT_EQ(root->transform().childCount(), 2);
    GameObject* c1 = root->transform().GetChild(0)->gameObject();
    GameObject* c2 = root->transform().GetChild(1)->gameObject();
    EXPECT_EQ(c1->name(), "Character1");
    EXPECT_EQ(c2->name(), "Character2");
    EXPECT_TRUE(c1->activeSelf());
    EXPECT_FALSE(c2->activeSelf());

    for (GameObject* c : {c1, c2}) {
        auto* animator = c->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // The count and the loop work together: the loop finds a missing state, the count an extra
        // one.
        EXPECT_EQ(animator->states().size(), static_cast<size_t>(kPlayerModeCount));
        for (int m = 0; m < kPlayerModeCount; ++m)
            EXPECT_TRUE(
                animator->HasState(PlayerModeUtils::getAnimationName(static_cast<PlayerMode>(m))));
        EXPECT_GE(Player::FindRayCastInChildren(&c->transform()).size(), 14u);
    }
    // Bone roots follow the order of the children, so index 0 belongs to Character1 and index 1 to
    // Character2.
    ASSERT_EQ(player->boneRoots.size(), 2u);
    EXPECT_TRUE(player->boneRoots[0]->IsChildOf(&c1->transform()));
    EXPECT_TRUE(player->boneRoots[1]->IsChildOf(&c2->transform()));
}

TEST(PlayerBuilderTest, CharacterIsAboutOneSeventyFiveTall) {
    Engine engine;
    GameObject* root = BuildPlayer(engine);
    EXPECT_NEAR(TopOf(root->transform().GetChild(0)->gameObject()), kCharacterHeight, 0.03f);
    // Every marker sits on the body, between the floor and the top of the head.
    for (Transform* t : Player::FindRayCastInChildren(&root->transform())) {
        EXPECT_GE(t->position().y, 0.0f);
        EXPECT_LE(t->position().y, kCharacterHeight);
    }
}

}  // namespace
}  // namespace pp
