// The floor and the decor pass by with the run: they move exactly as far as the row of walls,
// wrap round (the runway by a band, the decor segments by the decor's length), speed up with
// the fever, and stand still before the run and when the row goes back.
#include <gtest/gtest.h>

#include <vector>

#include "collections/EnvironmentManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/TrackScroll.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "scoring/FeverManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

struct Scenery {
    std::vector<TrackScroll*> pieces;  // the runway first, then the decor segments
    std::vector<float> z;
};

Scenery Collect(GameScene& scene) {
    Scenery s;
    GameObject* track = scene.engine().Find("Track");
    EXPECT_NE(track, nullptr);
    if (track) s.pieces.push_back(track->GetComponent<TrackScroll>());
    GameObject* decor = scene.hub().EnvironmentManager()->currentDecor();
    EXPECT_NE(decor, nullptr);
    if (decor)
        for (TrackScroll* t : decor->GetComponentsInChildren<TrackScroll>())
            s.pieces.push_back(t);
    for (TrackScroll* t : s.pieces) {
        EXPECT_NE(t, nullptr);
        s.z.push_back(t ? t->transform().localPosition().z : 0);
    }
    return s;
}

float RowZ(GameScene& scene) {
    return scene.stencilHandler()->transform().position().z;
}

// Where a piece that started at `z` is after the row came `moved` closer.
float Expected(const TrackScroll& t, float z, float moved) {
    z -= moved;
    while (z < t.wrapBelowZ)
        z += t.wrapBy;
    return z;
}

TEST(TrackScroll, TheRunwayAndTheDecorFollowTheRowAndWrapRound) {
    GameScene scene;
    scene.Load();
    scene.RunFrames(2);
    Scenery s = Collect(scene);
    ASSERT_EQ(s.pieces.size(), 7u) << "the runway and six decor segments";
    EXPECT_EQ(s.pieces[0]->wrapBelowZ, -2.5f);
    EXPECT_EQ(s.pieces[0]->wrapBy, 2.5f);
    for (size_t i = 1; i < s.pieces.size(); ++i) {
        EXPECT_EQ(s.z[i], -10.0f + 64.0f * static_cast<float>(i - 1));
        EXPECT_EQ(s.pieces[i]->wrapBelowZ, -74.0f);
        EXPECT_EQ(s.pieces[i]->wrapBy, 384.0f);
    }

    // The start screen: the row waits, so does everything else.
    scene.RunFrames(30);
    for (size_t i = 0; i < s.pieces.size(); ++i)
        EXPECT_EQ(s.pieces[i]->transform().localPosition().z, s.z[i]) << i;

    const float rowStart = RowZ(scene);
    scene.Tap();
    scene.RunFrames(240);  // four seconds: past a band many times, one segment behind the camera
    const float moved = rowStart - RowZ(scene);
    EXPECT_GT(moved, 10.0f);
    // Within the rounding of 240 float steps at up to 300 m.
    for (size_t i = 0; i < s.pieces.size(); ++i)
        EXPECT_NEAR(s.pieces[i]->transform().localPosition().z,
                    Expected(*s.pieces[i], s.z[i], moved), 1e-2f)
            << i;
}

TEST(TrackScroll, FeverSpeedsThePassingUpAndARevivePushBackMovesNothing) {
    GameScene scene;
    scene.LoadAndStart();
    scene.RunFrames(5);
    Level* level = scene.level();
    ASSERT_NE(level, nullptr);
    TrackScroll* segment =
        scene.hub().EnvironmentManager()->currentDecor()->GetComponentsInChildren<TrackScroll>()[2];
    const float step = Time::fixedDeltaTime();

    float z = segment->transform().localPosition().z;
    scene.RunFrames(1);
    const float normal = z - segment->transform().localPosition().z;
    EXPECT_NEAR(normal, level->Speed() * scene.hub().speedMultiplier * step, 1e-4f);

    scene.hub().FeverManager()->feverActivated = true;
    z = segment->transform().localPosition().z;
    scene.RunFrames(1);
    const float fever = z - segment->transform().localPosition().z;
    EXPECT_NEAR(fever, normal * scene.hub().feverSpeedMultiplier, 1e-4f);
    scene.hub().FeverManager()->feverActivated = false;

    // The row set back for a revive: the scenery does not run backwards (nor forwards in that
    // frame), then passes by again.
    z = segment->transform().localPosition().z;
    scene.stencilHandler()->OnRevive();
    scene.RunFrames(1);
    EXPECT_EQ(segment->transform().localPosition().z, z);
    scene.RunFrames(1);
    EXPECT_NEAR(segment->transform().localPosition().z, z - normal, 1e-4f);
}

}  // namespace
}  // namespace pp
