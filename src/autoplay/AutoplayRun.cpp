#include "autoplay/AutoplayRun.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "autoplay/FingerBot.h"
#include "autoplay/TargetReader.h"
#include "content/MainScene.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelEventRecorder.h"
#include "core/LevelManager.h"
#include "core/SingleInstance.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerMode.h"
#include "gameplay/StencilHandler.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTapFrame = 2;  // the start screen is up after the first frame

struct LevelResult {
    int index = 0;
    std::string move;
    int walls = 0, passed = 0, perfect = 0, failed = 0, gate = 0;
    std::string result;
};

// What the row tells at the end of a level.
LevelResult Read(const char* result) {
    LevelResult r;
    r.result = result;
    if (GameManager* gm = SingleInstance<GameManager>::Get())
        if (LevelManager* lm = gm->LevelManager()) r.index = lm->CurrentLevel();
    Level* level = Level::Instance();
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!level || !handler) return r;
    r.move = PlayerModeUtils::ModeName(level->playerMode);
    int placed = 0;
    for (const Stencil* wall : level->Stencils())
        placed += wall ? 1 : 0;
    r.walls = placed;
    r.passed = placed - static_cast<int>(handler->Stencils().size());
    const bool hasGates = !level->isBonusLevel && r.passed == placed;
    const int gatesPassed = hasGates ? 10 - static_cast<int>(handler->BonusStencils().size()) : 0;
    r.perfect = std::max(0, handler->obstaclePassedCount - gatesPassed);
    r.failed = r.result == "lost" ? 1 : 0;
    r.gate = level->isBonusLevel ? 0 : (hasGates ? level->CurrentBonusMultiplier() : 0);
    return r;
}

}  // namespace

AutoplayTotals RunAutoplay(Engine& engine, const AutoplayOptions& options, std::ostream& out,
                           std::ostream& progress) {
    AutoplayTotals totals;
    FingerBotDef def;
    def.skill = options.skill;
    def.seed = options.seed;
    FingerBot bot(def);
    LevelEventRecorder recorder;
    engine.LoadSceneNow(kMainSceneName);

    const int maxFrames = static_cast<int>(options.maxLevelSeconds / kDt);
    for (int played = 0; played < options.levels; ++played) {
        recorder.Follow();
        recorder.Clear();
        bot.Reset();
        const char* result = "timeout";
        for (int frame = 0; frame < maxFrames; ++frame) {
            recorder.Follow();
            if (frame == kTapFrame)
                Input::PointerDown({Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f});
            if (frame == kTapFrame + 1)
                Input::PointerUp({Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f});
            if (frame > kTapFrame + 1) {
                Player* player = SingleInstance<Player>::Get();
                if (player)
                    bot.Step(kDt, CurrentTargetSlide(), player->C1AnimationSlideValue(),
                             player->slideSmoothness, Input::screenWidth(), Input::screenHeight());
            }
            engine.Frame(kDt);
            if (recorder.Count("OnWin") > 0) {
                result = "won";
                break;
            }
            if (recorder.Count("OnLose") > 0) {
                result = "lost";
                break;
            }
        }
        bot.Reset();
        const LevelResult r = Read(result);
        ++totals.played;
        totals.won += r.result == "won";
        totals.lost += r.result == "lost";
        totals.timeouts += r.result == "timeout";
        totals.passed += r.passed;
        totals.perfect += r.perfect;
        totals.failed += r.failed;
        nlohmann::ordered_json line = {{"index", r.index},     {"move", r.move},
                                       {"walls", r.walls},     {"passed", r.passed},
                                       {"perfect", r.perfect}, {"failed", r.failed},
                                       {"result", r.result},   {"gate", r.gate}};
        out << line.dump() << std::endl;
        if (options.progress)
            progress << "\rlevel " << r.index << " " << r.result << " (" << totals.played << "/"
                     << options.levels << ")" << std::flush;

        // As the end screens would: the next level after a win, the same one again otherwise.
        GameManager* gm = SingleInstance<GameManager>::Get();
        LevelManager* lm = gm ? gm->LevelManager() : nullptr;
        if (!lm) break;
        if (r.result == "won")
            lm->NextLevel();
        else
            lm->RestartLevel();
        engine.Frame(kDt);  // the reload happens at the end of this frame
    }
    if (options.progress) progress << "\n";
    nlohmann::ordered_json summary = {{"totals",
                                       {{"played", totals.played},
                                        {"won", totals.won},
                                        {"lost", totals.lost},
                                        {"timeouts", totals.timeouts},
                                        {"passed", totals.passed},
                                        {"perfect", totals.perfect},
                                        {"failed", totals.failed}}}};
    out << summary.dump() << std::endl;
    return totals;
}

}  // namespace pp
