#include "ui/FeverBar.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "scoring/FeverManager.h"

namespace pp {

void FeverBar::Awake() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    FeverManager* fever = gm ? gm->FeverManager() : nullptr;
    if (!lm || !fever) {
        Log::Error("FeverBar: the scene has no level manager or fever manager to follow");
        return;
    }
    lm->OnLevelChanged.Add(this, [this] { Reset(); });
    lm->OnLevelStarted.Add(this, [this] { Reset(); });
    lm->OnLose.Add(this, [this] { HideBar(); });
    lm->OnWin.Add(this, [this] { HideBar(); });
    fever->OnFeverCounterChange.Add(this, [this] { SetFeverAmount(); });
    fever->OnFeverStop.Add(this, [this] { HideBar(); });
    // Empty and hidden from the start. Not in Start: the HUD is hidden under the start screen,
    // so this bar's Start would wait for its first showing and hide it again.
    if (fillImage) fillImage->fillAmount = 0;
    HideBar();
}

void FeverBar::Reset() {
    live_.fill.Kill();
    if (fillImage) fillImage->fillAmount = 0;
}

void FeverBar::HideBar() {
    live_.fill.Kill();
    gameObject()->SetActive(false);
}

void FeverBar::FillTo(float amount, float seconds, bool even) {
    if (!fillImage) {
        Log::Error("FeverBar '{}': no fill image", gameObject()->name());
        return;
    }
    // One fill at a time: a new streak step takes over from the glide still running.
    live_.fill.Kill();
    live_.fill = Tweens::Fill(*fillImage, amount, seconds);
    if (even) live_.fill.SetEase(Ease::Linear);
}

void FeverBar::SetFeverAmount() {
    IGameManager* gm = Hub();
    FeverManager* fever = gm ? gm->FeverManager() : nullptr;
    if (!fever || fever->feverActivated) return;
    ILevel* level = ILevel::Instance();
    if (level && (level->playingEndLevel || level->isBonusLevel)) {
        HideBar();
        return;
    }
    if (fever->feverCounter <= 0 || fever->amountForFever <= 0) {
        HideBar();
        return;
    }
    gameObject()->SetActive(true);
    FillTo(static_cast<float>(fever->feverCounter) / static_cast<float>(fever->amountForFever),
           kFillSeconds, false);
}

void FeverBar::PlayFever(float duration) {
    gameObject()->SetActive(true);
    if (fillImage) fillImage->fillAmount = 1;
    FillTo(0, duration, true);
}

}  // namespace pp
