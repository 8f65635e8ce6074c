// The autoplay's level line counts the obstacles the level smashed, each once, level by level.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "content/MainScene.h"
#include "core/SingleInstance.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/CrashableObstacle.h"
#include "obstacles/HittableObstacle.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

// The obstacles of the level's walls that show, as they stand when the walls are laid out.
struct LevelObstacles {
    std::vector<Handle<CrashableObstacle>> crashables;
    std::vector<Handle<HittableObstacle>> hittables;

    void Collect(StencilHandler& handler) {
        for (GameObject* wall : handler.Stencils()) {
            for (CrashableObstacle* c : wall->GetComponentsInChildren<CrashableObstacle>())
                crashables.emplace_back(c);
            for (HittableObstacle* h : wall->GetComponentsInChildren<HittableObstacle>())
                hittables.emplace_back(h);
        }
    }
    // Smashed, or gone already (a pile or a breakable goes 2 s after its smash).
    int Smashed() const {
        int n = 0;
        for (const auto& c : crashables)
            n += !c.Get() || c.Get()->smashed();
        for (const auto& h : hittables)
            n += h.Get() && h.Get()->smashed();
        return n;
    }
};

TEST(AutoplaySmashed, EachLevelLineCountsTheObstaclesThatLevelSmashed) {
    GameScene scene;
    // A bonus level first (every perfect passage there smashes what the rays met), then the
    // regular level after it.
    Prefs::SetInt("KEY_CURRENT_LEVEL", 2);
    Prefs::SetInt("showBonusLevel", 1);
    AutoplayOptions options;
    options.levels = 2;
    std::ostringstream out, progress;
    AutoplaySession session(options, out, progress);
    scene.engine().LoadSceneNow(kMainSceneName);

    std::vector<int> expected;
    for (int level = 0; level < 2; ++level) {
        LevelObstacles obstacles;
        bool collected = false;
        const size_t lines = static_cast<size_t>(level);
        for (int frame = 0; frame < 60 * 120; ++frame) {
            session.BeforeFrame(1.0f / 60);
            scene.engine().Frame(1.0f / 60);
            if (!collected)
                if (StencilHandler* handler = SingleInstance<StencilHandler>::Get();
                    handler && !handler->Stencils().empty()) {
                    obstacles.Collect(*handler);
                    collected = true;
                }
            // The count is read before the line's reload takes the level away.
            const int smashed = obstacles.Smashed();
            session.AfterFrame(1.0f / 60);
            const std::string printed = out.str();
            if (std::count(printed.begin(), printed.end(), '\n') > static_cast<long>(lines)) {
                expected.push_back(smashed);
                break;
            }
        }
    }
    std::istringstream in(out.str());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u) << out.str();
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(lines[0]["gate"], 0) << "a bonus level";
    EXPECT_GT(expected[0], 0);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(lines[i]["smashed"], expected[i]) << lines[i].dump();
}

}  // namespace
}  // namespace pp
