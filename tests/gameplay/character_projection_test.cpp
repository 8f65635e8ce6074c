// The silhouette on the front wall in the real scene: the body's live shape flattened onto the
// wall, tinted by every pass test once the rays reach the wall.
#include <gtest/gtest.h>

#include "content/ProjectionBuilder.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "gameplay/CharacterProjection.h"
#include "gameplay/FlatSilhouette.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

class CharacterProjectionScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        Prefs::SetInt(SaveKeys::CurrentLevel.name, 1);
        scene.Load();
        scene.RunFrames(1);
        handler = scene.stencilHandler();
        projection = handler->characterProjection;
        ASSERT_NE(projection, nullptr);
    }
    Color Tint() const { return projection->imageMaterial->GetColor("_Color"); }
    float Mask() const { return projection->imageMaterial->GetFloat("_ColorMask"); }

    StencilHandler* handler = nullptr;
    CharacterProjection* projection = nullptr;
};

TEST_F(CharacterProjectionScene, GreenWhileThePoseFitsRedWhileItHitsNeutralBeforeTheRaysReach) {
    EXPECT_EQ(Tint(), ProjectionLook::kNeutral);  // before the run
    EXPECT_EQ(Mask(), 15.0f);
    scene.Tap();
    const float hole = handler->FrontStencil()->GetComponent<Stencil>()->slideValue;
    scene.SlideTo(hole);
    ASSERT_FALSE(handler->FrontWallInReach());
    EXPECT_EQ(Tint(), ProjectionLook::kNeutral);

    while (!handler->FrontWallInReach())
        scene.RunFrames(1);
    scene.RunFrames(1);
    EXPECT_EQ(Tint(), ProjectionLook::kFits);
    EXPECT_EQ(Mask(), 11.5f);

    // Across the slide: the tint is the pass test's answer, each colour with its mask.
    int hitsSeen = 0;
    for (float s : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        SCOPED_TRACE(s);
        scene.SlideTo(s);
        const bool fits = handler->CurrentlyOk();
        hitsSeen += fits ? 0 : 1;
        EXPECT_EQ(Tint(), fits ? ProjectionLook::kFits : ProjectionLook::kHits);
        EXPECT_EQ(Mask(), fits ? 11.5f : 7.0f);
    }
    EXPECT_GT(hitsSeen, 0);
    scene.SlideTo(hole);
    EXPECT_EQ(Tint(), ProjectionLook::kFits);
    EXPECT_EQ(scene.events().Count("OnLose"), 0);
}

TEST_F(CharacterProjectionScene, TheSilhouetteIsTheBodyFlattenedOntoTheWallsFace) {
    scene.Tap();
    scene.SlideTo(0.3f);
    const FlatSilhouette* silhouette = projection->GetComponent<FlatSilhouette>();
    ASSERT_NE(silhouette, nullptr);
    const auto bodies = scene.player()->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(silhouette->parts().size(), bodies.size());
    const GameObject* front = handler->FrontStencil();
    const float face = front->transform().position().z - ProjectionLook::kInFrontOfWall;
    int shown = 0;
    for (const FlatSilhouette::Part& part : silhouette->parts()) {
        const MeshRenderer* body = part.from.Get();
        ASSERT_NE(body, nullptr);
        SCOPED_TRACE(body->gameObject()->name());
        EXPECT_EQ(part.to->gameObject()->activeInHierarchy(), body->isActiveAndEnabled());
        EXPECT_EQ(part.to->mesh(), body->mesh());
        EXPECT_EQ(part.to->sharedMaterial(), projection->imageMaterial);
        if (!body->isActiveAndEnabled()) continue;
        ++shown;
        // Every corner of the part's bounds lands where the body's does across and up, on
        // the plane in front of the wall.
        const Bounds b = body->mesh()->bounds();
        for (const Vec3 corner : {b.min, b.max, Vec3{b.min.x, b.max.y, b.min.z}}) {
            const Vec3 on = body->transform().TransformPoint(corner);
            const Vec3 flat = part.to->transform().TransformPoint(corner);
            EXPECT_NEAR(flat.x, on.x, 1e-4f);
            EXPECT_NEAR(flat.y, on.y, 1e-4f);
            EXPECT_NEAR(flat.z, face, 2e-3f);
        }
    }
    EXPECT_GT(shown, 0);
    // The second character of the two-character moves is hidden in this one, and so is its
    // silhouette.
    EXPECT_LT(shown, static_cast<int>(bodies.size()));
}

}  // namespace
}  // namespace pp::testing
