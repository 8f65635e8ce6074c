/*
 * Pulses the revive button while the offer is shown and turns a refusal into the lose screen,
 * unless the button reports a video still pending.
 */
#include "ui/ReviveScreen.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "ui/ReviveButton.h"
#include "ui/ScreenManager.h"

namespace pp {

void ReviveScreen::ShowScreen() {
    // A pulse left from an earlier showing would fight the new one over the same scale. The reset
    // to 1 below then makes each pulse run between 1 and 1.2, 1.2 s there and back.
    if (live_.scaleButtonTween.IsActive()) live_.scaleButtonTween.Kill();
    if (!reviveButton) return;
    reviveButton->SetLocalScale({1, 1, 1});
    live_.scaleButtonTween =
        Tweens::Scale(*reviveButton, Vec3{kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
            .SetLoops(-1, LoopType::Yoyo);
}

void ReviveScreen::OnPressNoThanks() {
    const ReviveButton* button =
        reviveButton ? reviveButton->gameObject()->GetComponent<ReviveButton>() : nullptr;
    if (button && button->VideoPending()) return;
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    IGameManager* gm = Hub();
    if (ScreenManager* screens = gm ? gm->ScreenManager() : nullptr) screens->ShowLoseScreen();
}

}  // namespace pp
