#include "ui/DefaultScreens.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/LevelFailedScreen.h"
#include "ui/ScreenManager.h"
#include "ui/TapToPlay.h"

namespace pp {

void CreateDefaultScreens(ScreenManager& manager, Transform* parent) {
    Engine& engine = Engine::Current();

    GameObject* start = engine.CreateGameObject("StartScreen", parent);
    Animator* startAnimator = start->AddComponent<Animator>();
    startAnimator->AddState("TapToPlay");
    manager.StartLevelScreen = start->AddComponent<TapToPlay>();

    GameObject* win = engine.CreateGameObject("WinScreen", parent);
    manager.WinScreen = win->AddComponent<LevelCompletedScreen>();

    GameObject* lose = engine.CreateGameObject("LoseScreen", parent);
    Animator* loseAnimator = lose->AddComponent<Animator>();
    loseAnimator->AddState("ShowLevelFailed");
    loseAnimator->AddState("LevelFailed");
    LevelFailedScreen* failed = lose->AddComponent<LevelFailedScreen>();
    failed->_animator = loseAnimator;
    manager.LoseScreen = failed;
}

}  // namespace pp
