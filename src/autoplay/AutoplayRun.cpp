#include "autoplay/AutoplayRun.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "autoplay/FingerBot.h"
#include "autoplay/TargetReader.h"
#include "content/MainScene.h"
#include "core/LevelRules.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelEventRecorder.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemsManager.h"
#include "obstacles/ObstacleSmashes.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "scoring/FeverManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTapFrame = 2;  // the start screen is up after the first frame

struct LevelResult {
    int index = 0;
    std::string move;
    int walls = 0, passed = 0, perfect = 0, failed = 0, gate = 0;
    int gems = 0;  // picked up on the track
    int score = 0, stars = 0, fevers = 0;
    std::string result;
    double seconds = 0, finaleSeconds = 0;
};

// Game seconds to one hundredth, so a line reads the same on every run.
double Hundredths(float seconds) {
    return std::round(static_cast<double>(seconds) * 100) / 100;
}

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
    const int gatesPassed =
        hasGates ? kGateCount - static_cast<int>(handler->BonusStencils().size()) : 0;
    r.perfect = std::max(0, handler->obstaclePassedCount - gatesPassed);
    r.failed = r.result == "lost" ? 1 : 0;
    r.gate = level->isBonusLevel ? 0 : (hasGates ? level->CurrentBonusMultiplier() : 0);
    if (GameManager* gm = SingleInstance<GameManager>::Get()) {
        // The fever manager's own count: the demo level does not follow the fevers it plays.
        if (gm->FeverManager()) r.fevers = gm->FeverManager()->feversStarted();
        ScoreBehaviour* score = gm->ScoreManager() ? gm->ScoreManager()->Score() : nullptr;
        // Whole points only: every scorer adds 1.
        if (score) r.score = static_cast<int>(std::lround(score->GetScore()));
        if (auto* stars = dynamic_cast<StarScore*>(score)) r.stars = stars->NumberOfStars();
    }
    if (GameManager* gm = SingleInstance<GameManager>::Get(); gm && gm->GemsManager())
        r.gems = gm->GemsManager()->CurrentLevelGemsPickedUp();
    return r;
}

}  // namespace

AutoplaySession::AutoplaySession(const AutoplayOptions& options, std::ostream& out,
                                 std::ostream& progress)
    : options_(options),
      out_(out),
      progress_(progress),
      bot_(FingerBotDef{.skill = options.skill, .seed = options.seed}) {
    smashToken_ = OnObstacleSmashed.Add([this] { ++smashed_; });
}

AutoplaySession::~AutoplaySession() {
    OnObstacleSmashed.Remove(smashToken_);
}

void AutoplaySession::BeforeFrame(float dt) {
    recorder_.Follow();  // a reload builds a new level manager between frames
    const Vec2 middle{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f};
    if (frame_ == kTapFrame) Input::PointerDown(middle);
    if (frame_ == kTapFrame + 1) Input::PointerUp(middle);
    if (frame_ > kTapFrame + 1)
        if (Player* player = SingleInstance<Player>::Get())
            bot_.Step(dt, CurrentTargetSlide(), player->C1AnimationSlideValue(),
                      player->slideSmoothness, Input::screenWidth(), Input::screenHeight());
}

int AutoplaySession::Wallet() const {
    GameManager* gm = SingleInstance<GameManager>::Get();
    return gm && gm->GemsManager() ? gm->GemsManager()->TotalGems() : 0;
}

bool AutoplaySession::AfterFrame(float dt) {
    ++frame_;
    if (!walletRead_) {
        // The store's total is in the wallet once the scene's first frame has run.
        walletBefore_ = Wallet();
        walletRead_ = true;
    }
    levelTime_ += dt;
    NoteFinale();
    if (recorder_.Count("OnWin") > 0)
        FinishLevel("won");
    else if (recorder_.Count("OnLose") > 0)
        FinishLevel("lost");
    else if (levelTime_ >= options_.maxLevelSeconds)
        FinishLevel("timeout");
    return totals_.played < options_.levels;
}

void AutoplaySession::NoteFinale() {
    Level* level = Level::Instance();
    if (!level || !level->playingEndLevel) return;
    if (finaleStart_ < 0) finaleStart_ = levelTime_;
    // The finale ends when the last gate is judged (the chest's wait is the win, not the gates)
    // or when a missed gate ends the level.
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (finaleEnd_ < 0 && handler && handler->hasWon) finaleEnd_ = levelTime_;
}

void AutoplaySession::FinishLevel(const char* result) {
    bot_.Reset();
    LevelResult r = Read(result);
    r.seconds = Hundredths(levelTime_);
    if (finaleStart_ >= 0 && finaleEnd_ < 0) finaleEnd_ = levelTime_;
    r.finaleSeconds = finaleStart_ < 0 ? 0 : Hundredths(finaleEnd_ - finaleStart_);
    ++totals_.played;
    totals_.won += r.result == "won";
    totals_.lost += r.result == "lost";
    totals_.timeouts += r.result == "timeout";
    if (r.result == "timeout") totals_.timedOutLevels.push_back(r.index);
    totals_.passed += r.passed;
    totals_.perfect += r.perfect;
    totals_.failed += r.failed;
    totals_.gems += r.gems;
    const int wallet = Wallet();
    const int gemsAdded = wallet - walletBefore_;
    walletBefore_ = wallet;
    nlohmann::ordered_json line = {{"index", r.index},     {"move", r.move},
                                   {"walls", r.walls},     {"passed", r.passed},
                                   {"perfect", r.perfect}, {"failed", r.failed},
                                   {"result", r.result},   {"gate", r.gate},
                                   {"seconds", r.seconds}, {"finaleSeconds", r.finaleSeconds},
                                   {"gems", r.gems},       {"gemsAdded", gemsAdded}};
    line["score"] = r.score;
    line["stars"] = r.stars;
    line["fevers"] = r.fevers;
    line["smashed"] = smashed_;
    smashed_ = 0;
    // The level's own writes (a win moves the saved level on) happened in the frame it ended.
    const PrefsStore& save = Prefs::Store();
    line["saving"] = save.Saving();
    if (save.Saving()) {
        reasonGiven_ = false;
    } else if (!reasonGiven_) {
        line["notSavingReason"] = save.NotSavingReason();
        reasonGiven_ = true;
    }
    out_ << line.dump() << std::endl;
    if (options_.progress)
        progress_ << "\rlevel " << r.index << " " << r.result << " (" << totals_.played << "/"
                  << options_.levels << ")" << std::flush;

    recorder_.Clear();
    frame_ = 0;
    levelTime_ = 0;
    finaleStart_ = finaleEnd_ = -1;
    if (totals_.played >= options_.levels) return;
    // As the end screens would: the next level after a win, the same one again otherwise. The
    // reload happens at the end of the next frame.
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (LevelManager* lm = gm ? gm->LevelManager() : nullptr) {
        if (r.result == "won")
            lm->NextLevel();
        else
            lm->RestartLevel();
    }
}

void AutoplaySession::Stop(std::string why) {
    totals_.stoppedBy = std::move(why);
}

void AutoplaySession::PrintTotals() {
    if (options_.progress) progress_ << "\n";
    totals_.saving = Prefs::Flush();
    totals_.wallet = Saved::Get(SaveKeys::TotalGems);
    totals_.notSavingReason = totals_.saving ? "" : Prefs::Store().NotSavingReason();
    const AutoplayTotals& t = totals_;
    nlohmann::ordered_json totals = {{"played", t.played}, {"won", t.won},
                                     {"lost", t.lost},     {"timeouts", t.timeouts},
                                     {"passed", t.passed}, {"perfect", t.perfect},
                                     {"failed", t.failed}, {"timedOutLevels", t.timedOutLevels},
                                     {"gems", t.gems},     {"wallet", t.wallet},
                                     {"saving", t.saving}};
    if (!t.saving) totals["notSavingReason"] = t.notSavingReason;
    if (!t.stoppedBy.empty()) totals["stoppedBy"] = t.stoppedBy;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["totals"] = std::move(totals);
    out_ << line.dump() << std::endl;
}

std::vector<std::string> AutoplayFailures(const AutoplayTotals& totals,
                                          const AutoplayOptions& options) {
    std::vector<std::string> failures;
    for (int index : totals.timedOutLevels)
        failures.push_back(
            fmt::format("level index {} timed out: still running after {:g} s of play", index,
                        options.maxLevelSeconds));
    if (!totals.saving)
        failures.push_back("the progress this run reported was not saved: " +
                           totals.notSavingReason);
    return failures;
}

AutoplayTotals RunAutoplay(Engine& engine, const AutoplayOptions& options, std::ostream& out,
                           std::ostream& progress) {
    AutoplaySession session(options, out, progress);
    engine.LoadSceneNow(kMainSceneName);
    auto playOn = [&] {
        if (!session.AfterFrame(kDt)) return false;
        if (!options.stopRequested) return true;
        std::string why = options.stopRequested();
        if (why.empty()) return true;
        session.Stop(std::move(why));
        return false;
    };
    if (options.levels > 0) {
        do {
            session.BeforeFrame(kDt);
            engine.Frame(kDt);
        } while (playOn());
    }
    session.PrintTotals();
    return session.totals();
}

}  // namespace pp
