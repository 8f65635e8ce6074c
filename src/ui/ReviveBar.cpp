#include "ui/ReviveBar.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/ScreenManager.h"

namespace pp {

void ReviveBar::Start() {
    // The revive screen opens at most once per level, so its first run is the offer's start.
    if (!fill) {
        Log::Error("ReviveBar '{}': no fill to count down", gameObject()->name());
        return;
    }
    fill->fillAmount = 1;
    live_.countdown =
        Tweens::Fill(*fill, 0, kCountdownSeconds).SetEase(Ease::Linear).OnComplete([this] {
            OnCountdownOver();
        });
}

void ReviveBar::Hold(bool hold) {
    if (hold)
        live_.countdown.Pause();
    else
        live_.countdown.Play();
}

void ReviveBar::OnCountdownOver() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm || lm->shownRevive) return;  // revived in the meantime: nothing to do
    if (ScreenManager* screens = gm->ScreenManager()) screens->ShowLoseScreen();
}

}  // namespace pp
