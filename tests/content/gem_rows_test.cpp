// The gem rows are laid where the character's body passes while it does the move: checked on the
// real rig posed by its real clips, with the game's own gems swept through it on the physics,
// and by the finger bot playing a level of each move.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "content/WallHoleGenerator.h"
#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/GemContainer.h"
#include "gameplay/Player.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/FRGemPathGenerator.h"
#include "obstacles/GemPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// The walls of a move ask for slide values 0.1 to 0.9; a finger moving between them passes
// every value in between.
constexpr float kFirstWall = 0.1f, kLastWall = 0.9f;
// As far as the fastest run moves the track in one physics step (twice the base speed, in
// fever): a gem never skips over the body between two steps.
constexpr float kSweepStep = 0.32f;
constexpr float kSweepReach = 1.3f;  // from this far in front of the body to this far behind

struct RowsOfMove {
    PlayerMode mode;
    const FRGemPathGenerator::Templates* rows;
};

class GemRowsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
        generator = scene.hub().gameObject()->GetComponent<FRGemPathGenerator>();
        ASSERT_NE(generator, nullptr);
    }

    // For every gem of `rows` (in order, row by row), at how many of `slides` the body of
    // `mode` posed there touches it as the track carries it through.
    std::vector<int> Touches(PlayerMode mode, const FRGemPathGenerator::Templates& rows,
                             const std::vector<float>& slides) {
        Player& player = *scene.player();
        player.SetPlayerMode(mode);
        const SilhouetteRig rig = FindSilhouetteRig(player.gameObject());
        const Vec3 body = player.transform().position();
        std::vector<int> touches;
        for (float s : slides) {
            PoseWithAnimators(rig, mode, s);
            // Every gem of every row at one depth: the pose stands still, so only where a gem
            // crosses the track matters, not when.
            GameObject* track = scene.engine().CreateGameObject("Track");
            std::vector<CollectableGem*> gems;
            for (const GameObject* row : rows) {
                GameObject* live = scene.engine().Instantiate(*row, &track->transform());
                live->GetComponent<GemPath>()->PositionGems();
                for (Transform* gem : live->transform().children()) {
                    Vec3 p = gem->localPosition();
                    gem->SetLocalPosition({p.x, p.y, 0});
                    gems.push_back(gem->gameObject()->GetComponent<CollectableGem>());
                }
            }
            for (float z = body.z + kSweepReach; z > body.z - kSweepReach; z -= kSweepStep) {
                Vec3 p = track->transform().position();
                track->transform().SetPosition({p.x, p.y, z});
                PhysicsWorld::Current()->Step(Time::fixedDeltaTime());
            }
            touches.resize(gems.size());
            for (size_t i = 0; i < gems.size(); ++i)
                touches[i] += gems[i]->moveToGemUI ? 1 : 0;
            // The touched gems flew off the track: clear them with it.
            for (CollectableGem* gem : gems)
                scene.engine().Destroy(gem->gameObject());
            scene.engine().Destroy(track);
            scene.RunFrames(1);
        }
        return touches;
    }

    static std::vector<float> Slides(float step) {
        std::vector<float> slides;
        for (float s = kFirstWall; s <= kLastWall + 1e-4f; s += step)
            slides.push_back(s);
        return slides;
    }

    FRGemPathGenerator* generator = nullptr;
};

TEST_F(GemRowsTest, EveryGemOfAMovesRowsMeetsTheBodyAtEverySlideItsWallsAskFor) {
    const FRGemPathGenerator& g = *generator;
    const std::vector<RowsOfMove> moves = {{PlayerMode::Simple_flip, &g.flipPaths},
                                           {PlayerMode::Simple_Big_gab, &g.bigGapPaths},
                                           {PlayerMode::Simple_Pose, &g.posePaths},
                                           {PlayerMode::Double_hand_stand, &g.doubleFlipPaths},
                                           {PlayerMode::Jumping_Jacks, &g.jumpingJacksPaths},
                                           {PlayerMode::Cartwheel, &g.cartwheelPaths},
                                           {PlayerMode::Breakdance2, &g.breakdancePaths},
                                           {PlayerMode::Legs_Up, &g.legsUpPaths}};
    const std::vector<float> slides = Slides(0.02f);
    for (const RowsOfMove& m : moves) {
        SCOPED_TRACE(PlayerModeUtils::ModeName(m.mode));
        ASSERT_FALSE(m.rows->empty());
        const std::vector<int> touches = Touches(m.mode, *m.rows, slides);
        ASSERT_EQ(touches.size(), m.rows->size() * 12);
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_EQ(touches[i], static_cast<int>(slides.size()))
                << (*m.rows)[i / 12]->name() << " gem " << i % 12;
    }
}

// A bonus level plays whatever move is current, and no spot is passed by every move at every
// slide: each bonus gem is met by every move's body, at most slide values of each.
TEST_F(GemRowsTest, EveryBonusGemMeetsTheBodyOfEveryMove) {
    const std::vector<float> slides = Slides(0.04f);
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        SCOPED_TRACE(PlayerModeUtils::ModeName(mode));
        const std::vector<int> touches = Touches(mode, generator->bonusPaths, slides);
        int least = static_cast<int>(slides.size());
        for (size_t i = 0; i < touches.size(); ++i) {
            EXPECT_GT(touches[i], 0) << generator->bonusPaths[i / 12]->name() << " gem " << i % 12;
            least = std::min(least, touches[i]);
        }
        std::printf("%-18s bonus gems met at %d of %zu slides at least\n",
                    PlayerModeUtils::ModeName(mode).c_str(), least, slides.size());
    }
}

// A finger that keeps to the walls takes every gem of the level, whatever the move with rows.
TEST(GemRowsPlayed, TheBotAtFullSkillTakesEveryGemOnEachMovesLevel) {
    for (PlayerMode mode :
         {PlayerMode::Simple_flip, PlayerMode::Simple_Big_gab, PlayerMode::Simple_Pose,
          PlayerMode::Double_hand_stand, PlayerMode::Jumping_Jacks, PlayerMode::Cartwheel,
          PlayerMode::Breakdance2, PlayerMode::Legs_Up}) {
        SCOPED_TRACE(PlayerModeUtils::ModeName(mode));
        GameScene scene([](GameManager& gm) {
            for (GameObject* level : gm.LevelManager()->levels)
                level->GetComponent<Level>()->gemProbability = 1;
        });
        Saved::Set(SaveKeys::CurrentLevel, 9);
        Saved::Set(SaveKeys::HasUnlockedNewPose, 1);
        Saved::Set(SaveKeys::LatestPoseUsed, static_cast<int>(mode));

        AutoplayOptions options;
        options.levels = 1;
        std::ostringstream out, progress;
        AutoplaySession session(options, out, progress);
        scene.Load();
        int shown = -1;
        do {
            session.BeforeFrame(1.0f / 60);
            scene.engine().Frame(1.0f / 60);
            if (shown < 0) {
                shown = 0;
                for (Transform* row : scene.hub().gemContainer->transform().children())
                    for (Transform* gem : row->children())
                        shown += gem->gameObject()->activeSelf() ? 1 : 0;
            }
        } while (session.AfterFrame(1.0f / 60));

        const auto line = nlohmann::json::parse(out.str().substr(0, out.str().find('\n')));
        EXPECT_EQ(line["move"], PlayerModeUtils::ModeName(mode));
        EXPECT_EQ(line["result"], "won");
        EXPECT_GT(shown, 0);
        EXPECT_EQ(line["gems"], shown);
    }
}

}  // namespace
}  // namespace pp
