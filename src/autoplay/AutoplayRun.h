#pragma once
// The headless main job: plays levels from the stored progress with the finger bot, and prints
// one JSON line per level played and a totals line. Between runs the bot uses the screens as a
// player does, pressing their buttons through the input queue: it taps the start screen, takes
// every offer the end of a level makes (revive, multiplier, bonus level, chest fill: each a
// rewarded video, watched or skipped as the SDK decides), then presses next after a win and
// retry after a loss. A level's line is written as the level is left. The same session also drives
// the window (--autoplay there). Each line says whether the save holds the progress so far
// ("saving"); the first line after the save stopped taking writes also says why, and so do the
// totals when it never recovered.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "autoplay/AutoplayOffers.h"
#include "autoplay/ButtonFinger.h"
#include "autoplay/ChestRecord.h"
#include "autoplay/FingerBot.h"
#include "game/LevelEventRecorder.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class Engine;
class LevelManager;

struct AutoplayOptions {
    int levels = 10;                 // levels to play (a retry counts as a level played)
    float skill = 1.0f;              // the bot's skill, 0..1
    uint32_t seed = 1;               // the bot's own generator
    float maxLevelSeconds = 180.0f;  // a level still running then is reported as "timeout"
    bool progress = false;           // a progress line on stderr per level
    // Start through the loading scene (registered on the engine) rather than the main scene.
    bool throughLoadingScene = false;
    // Asked after every frame: empty to play on, else why the run stops there ("SIGTERM").
    std::function<std::string()> stopRequested;
};

struct AutoplayTotals {
    int played = 0, won = 0, lost = 0, timeouts = 0;
    int passed = 0, perfect = 0, failed = 0;
    int gems = 0;                     // picked up on the track
    int wallet = 0;                   // the stored gem total when the run ended
    std::vector<int> timedOutLevels;  // the index of each level that timed out, in play order
    bool saving = true;               // the save holds every value the run set (after a flush)
    std::string notSavingReason;
    std::string stoppedBy;  // why the run stopped before its last level; empty when it did not
};

// What makes a finished run a failure, one sentence each: every level that timed out, and
// progress the save does not hold. Empty when the run did what it was asked.
std::vector<std::string> AutoplayFailures(const AutoplayTotals& totals,
                                          const AutoplayOptions& options);

// One frame at a time, around the engine's frames: BeforeFrame queues the finger, AfterFrame
// notices a level's end, reports it and asks for the next one.
class AutoplaySession {
  public:
    AutoplaySession(const AutoplayOptions& options, std::ostream& out, std::ostream& progress);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;
    void BeforeFrame(float dt);
    // False once every level asked for has been played.
    bool AfterFrame(float dt);
    // The run ends here, before its last level, for `why`.
    void Stop(std::string why);
    // Retries the save's pending writes first, so the totals say whether it holds the run.
    void PrintTotals();
    const AutoplayTotals& totals() const { return totals_; }
    const AutoplayOptions& options() const { return options_; }

  private:
    enum class Phase {
        Starting,  // waiting for the start screen to tap
        Running,   // the finger plays
        Ending,    // the level ended: the bot goes through its screens
    };
    void FinishLevel(const char* result);
    int Wallet() const;
    // The bot's turn on the screens, before a frame of Starting or Ending.
    void UseScreens();
    // Subscribes to the level manager's ways out of the level, where each line is written.
    void FollowLeaving();
    // Follows the end-of-level gates for the line's "finaleSeconds".
    void NoteFinale();

    AutoplayOptions options_;
    std::ostream& out_;
    std::ostream& progress_;
    FingerBot bot_;
    LevelEventRecorder recorder_;
    AutoplayTotals totals_;
    int frame_ = 0;             // frames into the current level
    float levelTime_ = 0;       // seconds into the current level
    bool reasonGiven_ = false;  // a line already said why the save is not taking writes
    // The wallet when the previous level ended (or the first level began): what a level added
    // is counted from it, so the levels' additions always sum to the whole run's.
    int walletBefore_ = 0;
    bool walletRead_ = false;
    // What was owned then too, so a line names the skins and environments its level won.
    CollectionsSeen collectionsBefore_;
    // levelTime_ when the gates began and when the last one was judged, -1 before.
    float finaleStart_ = -1, finaleEnd_ = -1;
    int smashed_ = 0;  // obstacles smashed in the current level
    uint64_t smashToken_ = 0;
    uint64_t pickupToken_ = 0;
    int pickups_ = 0;  // reward pickups collected in the current level
    ButtonFinger finger_;
    Phase phase_ = Phase::Starting;
    int endsSeen_ = 0;  // wins and losses of this level seen so far (a revive plays on)
    LevelOffers offers_;
    // The screen the bot last looked at: an offer counts as made when its screen comes up.
    ScreenFlowState lastState_ = ScreenFlowState::None;
    bool leaving_ = false;      // this level's line is written
    float multiplierWait_ = 0;  // seconds the bot has watched the multiplier's cursor
    float videoWait_ = 0;       // seconds the bot has waited on this screen for a video
    Handle<LevelManager> leavingFollowed_;
    EventToken nextToken_ = 0, restartToken_ = 0;
    EventToken videoToken_ = 0;
};

// Plays on `engine`, which must be prepared with the main scene registered and not loaded yet.
AutoplayTotals RunAutoplay(Engine& engine, const AutoplayOptions& options, std::ostream& out,
                           std::ostream& progress);

}  // namespace pp
