/*
 * Follows the level's events: Awake subscribes showing and hiding to them, and Start then settles
 * the first state, which no event has announced yet.
 */
#include "ui/RunHud.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void RunHud::Awake() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) {
        Log::Error("RunHud: the scene has no level manager to follow");
        return;
    }
    lm->OnLevelStarted.Add(this, [this] { Show(); });
    lm->OnLevelChanged.Add(this, [this] { Hide(); });
}

void RunHud::Start() {
    // After every piece of the interface has subscribed: hidden pieces never wake.
    IGameManager* gm = Hub();
    // A missing hub or level manager counts as no run, so the HUD hides then too.
    if (!gm || !gm->LevelManager() || !gm->LevelManager()->IsLevelStarted()) Hide();
}

void RunHud::Show() {
    gameObject()->SetActive(true);
    if (popIn) PopIn(*popIn);
}

void RunHud::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace pp
