/*
 * Drives a menu button and its badge. The press handler is added once in Start, while the skins
 * button decides on its badge anew each time it is enabled, from the skins manager's flag. A press
 * stops the pulse and hides the badge before the screen manager is asked for the target's screen.
 */
#include "ui/SkinsMenuButton.h"

#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/ScreenManager.h"

namespace pp {

void SkinsMenuButton::Start() {
    if (auto* button = GetComponent<Button>())
        button->onClick.Add(this, [this] { OnClickSkins(); });
}

void SkinsMenuButton::OnEnable() {
    if (target != SkinsMenuTarget::Skins || !icon) return;
    IGameManager* gm = Hub();
    SkinsManager* skins = gm ? gm->SkinsManager() : nullptr;
    if (skins && skins->showUnlockedSkin())
        ShowIcon();
    else
        icon->SetActive(false);
}

void SkinsMenuButton::OnClickSkins() {
    SoundManager::PlaySfx(SoundManager::GameSoundData().buttonClicked);
    if (icon && icon->activeSelf()) {
        Tweens::Kill(icon.get());
        icon->SetActive(false);
    }
    IGameManager* gm = Hub();
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    if (!screens) return;
    if (target == SkinsMenuTarget::Skins)
        screens->ShowMiniObjectivesScreen();
    else
        screens->ShowShopScreen();
}

void SkinsMenuButton::ShowIcon() {
    if (!icon) return;
    icon->SetActive(true);
    Transform& t = icon->transform();
    // The old loop is stopped and the scale reset first, so the pulse swings between 1 and 0.8 and
    // not from a half-shrunk size.
    Tweens::Kill(icon.get());
    t.SetLocalScale({1, 1, 1});
    Tweens::Scale(t, kPulseScale, kPulseHalfPeriod).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace pp
