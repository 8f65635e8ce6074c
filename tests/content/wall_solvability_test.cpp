// Every wall of the catalogue must be fair and a real test: posed at its own slide value the
// character fits, the passing slide values around it form a window a finger can find, and
// most of the slide fails. Judged with the pass test's own rays on the real physics.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "RecordedWallWindows.h"

#include "content/StencilCatalogue.h"
#include "game/GameManager.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "platform/scene/GameObject.h"
#include "support/GameSceneFixture.h"
#include "support/WallJudge.h"

namespace pp {
namespace {

constexpr float kMinWindow = 0.03f;
constexpr float kMinFailedShare = 0.4f;
// A window end may move by one slide sample (rounding in the physics) and no more.
constexpr float kWindowTolerance = 0.005f + 1e-4f;

// The front wall is judged as it crosses the judging line, just ahead of the body.
float JudgingDistance(GameScene& scene) {
    const float line = scene.stencilHandler()->GetFailOffset();
    return line - scene.player()->transform().position().z;
}

const RecordedWindow* Recorded(const std::string& name) {
    for (const RecordedWindow& r : kRecordedWallWindows)
        if (r.name == name) return &r;
    return nullptr;
}

// Judges each wall, prints the table and checks the three rules, and with `recorded` each
// window against its recorded value. Walls whose move does not change the silhouette yet are
// listed and checked only for fitting at their own value.
void ExpectSolvable(GameScene& scene, const std::vector<Stencil*>& walls, const PoseFunction& pose,
                    bool staticPosesAllowed, bool recorded = false) {
    const SilhouetteRig rig = FindSilhouetteRig(scene.player()->gameObject());
    const float distance = JudgingDistance(scene);
    std::printf("%-28s %5s  %-13s %s\n", "template", "v", "window", "failed");
    int skipped = 0;
    std::string lines;  // the windows in the recorded table's format
    std::set<std::string> judged;
    for (const Stencil* wall : walls) {
        const WallVerdict w = JudgeWall(scene.engine(), *wall, rig, pose, distance);
        std::printf("%-28s %5.3f  [%5.3f %5.3f] %5.1f %%%s\n", w.name.c_str(), w.v, w.windowLo,
                    w.windowHi, 100 * w.failedShare, w.poseChanges ? "" : "  (static pose)");
        char line[96];
        std::snprintf(line, sizeof line, "    {\"%s\", %.3ff, %.3ff},\n", w.name.c_str(),
                      w.windowLo, w.windowHi);
        lines += line;
        judged.insert(w.name);
        if (recorded) {
            const RecordedWindow* r = Recorded(w.name);
            EXPECT_NE(r, nullptr) << w.name << " has no recorded window";
            if (r) {
                EXPECT_NEAR(w.windowLo, r->lo, kWindowTolerance) << w.name;
                EXPECT_NEAR(w.windowHi, r->hi, kWindowTolerance) << w.name;
            }
        }
        EXPECT_TRUE(w.passesAtV) << w.name << " does not fit its own pose at " << w.v;
        if (!w.poseChanges && staticPosesAllowed) {
            ++skipped;
            continue;
        }
        EXPECT_TRUE(w.poseChanges) << w.name;
        EXPECT_GE(w.windowHi - w.windowLo, kMinWindow - 1e-4f) << w.name;
        EXPECT_LE(w.windowLo, w.v) << w.name;
        EXPECT_GE(w.windowHi, w.v) << w.name;
        EXPECT_GE(w.failedShare, kMinFailedShare) << w.name;
    }
    if (skipped) std::printf("%d walls of moves with a static pose were not judged\n", skipped);
    if (!recorded) return;
    EXPECT_EQ(judged.size(), kRecordedWallWindows.size()) << "walls without a recorded window";
    if (::testing::Test::HasFailure()) std::printf("The windows judged now:\n%s", lines.c_str());
}

class WallSolvability : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
        ASSERT_NE(scene.player(), nullptr);
    }
};

TEST_F(WallSolvability, EveryCatalogueWallHasAFairWindow) {
    PrepareAllWalls(scene.engine());
    const auto& walls = scene.hub().StencilManager()->stencils;
    ASSERT_EQ(walls.size(), static_cast<size_t>(kPlayerModeCount * kWallsPerMode));
    // Every move has its clip: a wall whose pose does not change along the slide is a fault.
    ExpectSolvable(scene, walls, PoseWithAnimators, false, /*recorded=*/true);
}

TEST_F(WallSolvability, WallsCutFromMovingLimbsHaveAFairWindow) {
    // The same generator on a character whose limbs follow the slide value: every wall must
    // pass all three rules.
    const auto shapes = GenerateWallShapes(scene.engine(), StandInPose);
    const auto walls = BuildStencilPrototypes(scene.engine(), shapes);
    ExpectSolvable(scene, walls, StandInPose, false);
}

}  // namespace
}  // namespace pp
