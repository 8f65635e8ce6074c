#include "autoplay/AutoplayRun.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "autoplay/ChestRecord.h"
#include "autoplay/FingerBot.h"
#include "autoplay/ScreenButtons.h"
#include "autoplay/TargetReader.h"
#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "core/Hub.h"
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
#include "rewards/CollectableReward.h"
#include "scoring/FeverManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "services/PublisherSdk.h"
#include "ui/MultiplierBar.h"
#include "ui/ScreenManager.h"
#include "ui/SdkOverlays.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// How long the bot waits on an offer for a video still loading before it declines.
constexpr float kVideoPatience = 3.0f;

struct LevelResult {
    int index = 0;
    std::string move;
    int walls = 0, passed = 0, perfect = 0, failed = 0, gate = 0;
    int gems = 0;  // picked up on the track
    int score = 0, stars = 0, fevers = 0;
    std::string result;
    double seconds = 0, finaleSeconds = 0;
    bool bonusLevel = false;
};

// Game seconds to one hundredth, so a line reads the same on every run.
double Hundredths(float seconds) {
    return std::round(static_cast<double>(seconds) * 100) / 100;
}

// What the row tells at the end of a level.
// `falls`: the walls the character fell at (a revive lets it fall again).
LevelResult Read(const char* result, int falls) {
    LevelResult r;
    r.result = result;
    if (GameManager* gm = SingleInstance<GameManager>::Get())
        if (LevelManager* lm = gm->LevelManager()) r.index = lm->CurrentLevel();
    Level* level = Level::Instance();
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!level || !handler) return r;
    r.move = PlayerModeUtils::ModeName(level->playerMode);
    r.bonusLevel = level->isBonusLevel;
    int placed = 0;
    for (const Stencil* wall : level->Stencils())
        placed += wall ? 1 : 0;
    r.walls = placed;
    r.passed = placed - static_cast<int>(handler->Stencils().size());
    const bool hasGates = !level->isBonusLevel && r.passed == placed;
    const int gatesPassed =
        hasGates ? kGateCount - static_cast<int>(handler->BonusStencils().size()) : 0;
    r.perfect = std::max(0, handler->obstaclePassedCount - gatesPassed);
    r.failed = falls;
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
    pickupToken_ = CollectableReward::OnCollected.Add([this] { ++pickups_; });
    videoToken_ = PublisherSdk::OnRewardedVideoFinished.Add(
        [this](const std::string&, bool watched) { offers_.VideoAnswered(watched); });
}

AutoplaySession::~AutoplaySession() {
    OnObstacleSmashed.Remove(smashToken_);
    CollectableReward::OnCollected.Remove(pickupToken_);
    PublisherSdk::OnRewardedVideoFinished.Remove(videoToken_);
    if (LevelManager* lm = leavingFollowed_.Get()) {
        lm->OnNextLevel.Remove(nextToken_);
        lm->OnRestartLevel.Remove(restartToken_);
    }
    finger_.Reset();
}

void AutoplaySession::FollowLeaving() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    LevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm || lm == leavingFollowed_.Get()) return;
    leavingFollowed_ = lm;
    // Raised before the level index moves on and before the scene reloads: the level is whole.
    nextToken_ = lm->OnNextLevel.Add([this] {
        if (!leaving_) FinishLevel("won");
    });
    restartToken_ = lm->OnRestartLevel.Add([this] {
        if (!leaving_) FinishLevel("lost");
    });
}

void AutoplaySession::BeforeFrame(float dt) {
    recorder_.Follow();  // a reload builds a new level manager between frames
    FollowLeaving();
    finger_.BeforeFrame();
    if (phase_ == Phase::Running) {
        if (Player* player = SingleInstance<Player>::Get())
            bot_.Step(dt, CurrentTargetSlide(), player->C1AnimationSlideValue(),
                      player->slideSmoothness, Input::screenWidth(), Input::screenHeight());
        return;
    }
    UseScreens();
}

void AutoplaySession::UseScreens() {
    // Under a full-screen ad the player waits (or closes it; the SDK's policy decides).
    if (finger_.pressing() || PublisherSdk::CoversGame()) return;
    GameManager* gm = SingleInstance<GameManager>::Get();
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    LevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!screens || !lm || !screens->flowStarted()) return;
    const ScreenFlowState state = screens->CurrentState();

    if (phase_ == Phase::Starting) {
        if (state != ScreenFlowState::Start || !screens->startLevelScreen) return;
        // The SDK's consent question first, as a player answers it before playing.
        if (SdkOverlays* sdk = Engine::Current().FindObjectOfType<SdkOverlays>();
            sdk && sdk->consent && sdk->consent->activeInHierarchy())
            if (Transform* accept = sdk->consent->transform().Find("Accept");
                accept && finger_.Press(*accept->gameObject()))
                return;
        if (finger_.Press(*screens->startLevelScreen->gameObject())) phase_ = Phase::Running;
        return;
    }
    const bool cameUp = state != lastState_;
    lastState_ = state;
    if (state == ScreenFlowState::Running && lm->IsLevelStarted()) {
        phase_ = Phase::Running;  // revived: the run goes on
        return;
    }
    if (const std::optional<Offer> offer = OfferOfScreen(state); offer && cameUp)
        offers_.Made(*offer);
    auto press = [&](Screen* screen, ButtonRole role) {
        if (!screen) return false;
        GameObject* button = FindShownButton(*screen->gameObject(), role);
        return button && finger_.Press(*button);
    };
    if (cameUp) videoWait_ = 0;
    auto claim = [&](Screen* screen, ButtonRole role, Offer offer) {
        // No video to watch yet (the last one is still loading, a second after it closed): a
        // player waits a moment for it, then declines, as claiming would only be refused.
        if (!PublisherSdk::RewardedVideoReady()) {
            videoWait_ += kDt;
            if (videoWait_ >= kVideoPatience) press(screen, ButtonRole::NoThanks);
            return;
        }
        if (press(screen, role)) offers_.claimed = offer;
    };
    switch (state) {
        case ScreenFlowState::Revive:
            claim(screens->reviveScreen, ButtonRole::Revive, Offer::Revive);
            break;
        case ScreenFlowState::Multiplier: {
            // As a player times it: the claim when the sweeping cursor is over the best zone
            // (it stops at the press), or after a whole sweep back and forth at the latest.
            const MultiplierBar* bar = gm->multiplierBar.Get();
            multiplierWait_ += kDt;
            const bool best = bar && bar->multiplier() >= bar->maxMultiplier;
            // (The sweep starts with the bar's first frame, after the screen came up.)
            if (bar && !best && multiplierWait_ < 2 * bar->loopDuration) break;
            claim(screens->multiplierScreen, ButtonRole::Claim, Offer::Multiplier);
            break;
        }
        case ScreenFlowState::BonusOffer:
            claim(screens->bonusLevelScreen, ButtonRole::Claim, Offer::Bonus);
            break;
        case ScreenFlowState::Win:
        case ScreenFlowState::Lose: {
            Screen* screen = state == ScreenFlowState::Win
                                 ? static_cast<Screen*>(screens->winScreen)
                                 : static_cast<Screen*>(screens->loseScreen);
            if (state == ScreenFlowState::Win) {
                if (FindShownButton(*screen->gameObject(), ButtonRole::ChestFill)) {
                    offers_.Made(Offer::ChestFill);
                    claim(screen, ButtonRole::ChestFill, Offer::ChestFill);
                    return;
                }
            }
            const ButtonRole leave =
                state == ScreenFlowState::Win ? ButtonRole::Next : ButtonRole::Retry;
            GameObject* button = FindShownButton(*screen->gameObject(), leave);
            if (!button) return;  // still coming in
            // The last level asked for is not left: its line is written here.
            if (totals_.played + 1 >= options_.levels) {
                FinishLevel(state == ScreenFlowState::Win ? "won" : "lost");
                return;
            }
            finger_.Press(*button);
            break;
        }
        default:
            break;
    }
}

int AutoplaySession::Wallet() const {
    GameManager* gm = SingleInstance<GameManager>::Get();
    return gm && gm->GemsManager() ? gm->GemsManager()->TotalGems() : 0;
}

bool AutoplaySession::AfterFrame(float dt) {
    ++frame_;
    if (!walletRead_ && ILevel::Instance()) {
        // The store's total is in the wallet once the hub has started, which places the level
        // (the loading scene's frames come before it: a save's wallet read then was 0, and the
        // first line counted the whole stored total as gems the level added).
        walletBefore_ = Wallet();
        collectionsBefore_ = SeeCollections();
        walletRead_ = true;
    }
    levelTime_ += dt;
    NoteFinale();
    const int ends = recorder_.Count("OnWin") + recorder_.Count("OnLose");
    if (ends > endsSeen_) {
        endsSeen_ = ends;
        phase_ = Phase::Ending;
        bot_.Reset();
        lastState_ = ScreenFlowState::Running;
    }
    if (!leaving_ && levelTime_ >= options_.maxLevelSeconds) {
        FinishLevel("timeout");
        // No screen to leave by: the level is played again, as a player would give up on it.
        GameManager* gm = SingleInstance<GameManager>::Get();
        if (LevelManager* lm = gm ? gm->LevelManager() : nullptr;
            lm && totals_.played < options_.levels)
            lm->RestartLevel();
    }
    leaving_ = false;  // the level left in this frame is gone with its scene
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
    leaving_ = true;
    bot_.Reset();
    LevelResult r = Read(result, recorder_.Count("OnLose"));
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
    line["pickups"] = pickups_;
    pickups_ = 0;
    line["bonusLevel"] = r.bonusLevel;
    line["offers"] = offers_.ToJson();
    AddChestRecord(line);
    AddCollectionsRecord(line, collectionsBefore_);
    collectionsBefore_ = SeeCollections();
    {
        GameManager* gm = SingleInstance<GameManager>::Get();
        LevelManager* lm = gm ? gm->LevelManager() : nullptr;
        line["multiplier"] = lm ? lm->multiplier : 1;
    }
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
    phase_ = Phase::Starting;
    endsSeen_ = 0;
    offers_ = {};
    lastState_ = ScreenFlowState::None;
    multiplierWait_ = 0;
    videoWait_ = 0;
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
    // The loading scene's frames are the session's first: it follows the main scene from
    // its build on.
    engine.LoadSceneNow(options.throughLoadingScene ? kLoadingSceneName : kMainSceneName);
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
