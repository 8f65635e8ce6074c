/*
 * Turns a streak of perfect passages into a timed fever. IncrementFeverCounter only arms
 * activateFever; an Update that finds no fever running then calls PlayFever, which announces the
 * start, clears the streak and queues the time of its own end. Update calls StopFever at that
 * time, or earlier in the end phase or when the level is not started. Starts, stops and level
 * changes all go through ResetFeverCounter, so the streak and the armed flag are cleared together.
 */
#include "scoring/FeverManager.h"

#include "core/Hub.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "scoring/StatisticsManager.h"
#include "services/SoundManager.h"
#include "util/LocText.h"

namespace pp {

ILevel* FeverManager::CurrentLevel() {
    return ILevel::Instance();
}

bool FeverManager::InEndPhase() {
    ILevel* level = CurrentLevel();
    return level && level->playingEndLevel;
}

bool FeverManager::InBonusLevel() {
    ILevel* level = CurrentLevel();
    return level && level->isBonusLevel;
}

void FeverManager::Awake() {
    pendingStops_.reserve(4);  // a fever's start allocates nothing
    feverText = LocText("Feedback.Fever") + "!!";
    IGameManager* gm = Hub();
    if (gm) levelManager_ = gm->LevelManager();
    if (levelManager_) {
        levelManager_->OnLevelChanged.Add(this, [this] { ResetFeverCounter(); });
        levelManager_->OnIsLevelStartedChange.Add(
            this, [this](bool started) { isLevelStarted = started; });
    }
}

void FeverManager::IncrementFeverCounter() {
    // Once armed, further perfects are ignored: with amountForFever 3 the third call arms and a
    // fourth returns here.
    if (activateFever || InEndPhase()) return;
    ++feverCounter;
    OnFeverCounterChange.Raise();
    if (feverCounter >= amountForFever) activateFever = true;
}

void FeverManager::ShowPerfectText() {
    // Only counts below the threshold show the text: with amountForFever 3 and showMultiplier on,
    // " x1" and " x2" but no " x3".
    if (feverCounter >= amountForFever || InEndPhase() || InBonusLevel()) return;
    perfectText_ = LocText("Feedback.Perfect");
    if (showMultiplier) perfectText_ += " x" + std::to_string(feverCounter);
    if (perfectTextLabel) perfectTextLabel->SetText(perfectText_);
    if (perfectTextAnimator) perfectTextAnimator->Play("TextPopIn");
}

void FeverManager::ResetFeverCounter() {
    feverCounter = 0;
    OnFeverCounterChange.Raise();
    activateFever = false;
}

void FeverManager::Update() {
    // Each fever ends feverDuration after its start, and is never cancelled: that end also
    // comes when the fever already ended earlier (and then ends whatever fever runs by then).
    // Kept as due times rather than a timed routine, so a fever's start allocates nothing.
    const double now = Time::time();
    // A fever started at 10 for 4 seconds is due at 14; if it stops at 11 and another starts at
    // 12, the second ends at 14.
    while (!pendingStops_.empty() && pendingStops_.front() <= now) {
        pendingStops_.erase(pendingStops_.begin());
        StopFever();
    }
    IGameManager* gm = Hub();
    // Due stops are served above this return, so a running fever still times out while fever is
    // deactivated.
    if (gm && gm->deactivateFever) return;
    if (feverActivated && (InEndPhase() || !isLevelStarted)) StopFever();
    if (activateFever && !feverActivated) PlayFever();
}

void FeverManager::PlayFever() {
    ++feversStarted_;
    SoundManager::PlaySfx(SoundManager::GameSoundData().feverStart, 1, 1, false);
    OnFeverStart.Raise();
    if (feverBar) feverBar->PlayFever(feverDuration);
    if (IGameManager* gm = Hub(); gm && gm->StatisticsManager()) {
        gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_FEVERS, 1, true);
        gm->StatisticsManager()->stopConsecutive(GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER);
    }
    if (speedParticles) speedParticles->Play();
    if (text) {
        if (auto* label = text->GetComponent<Text>()) label->SetText(feverText);
        text->SetActive(true);
    }
    feverActivated = true;
    // Clears the armed flag too; a streak completed during the fever arms it again, but StopFever
    // drops that.
    ResetFeverCounter();
    pendingStops_.push_back(Time::time() + feverDuration);
}

void FeverManager::StopFever() {
    // Listeners run while feverActivated is still true.
    OnFeverStop.Raise();
    if (speedParticles) speedParticles->Stop();
    if (text) text->SetActive(false);
    ResetFeverCounter();
    feverActivated = false;
}

}  // namespace pp
