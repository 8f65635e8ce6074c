/*
 * Gives a test its own game: the constructor swaps the process-wide services for fresh ones, makes
 * an engine and registers the main scene, and the destructor takes it all down again. Load builds
 * the scene, and from then on time advances through RunFrames, which also keeps the event recorder
 * on the current level manager. Taps and slides are pointer events with frames run between them.
 * The accessors look up the live objects on each call, so a reload leaves no stale pointer here.
 */
#include "support/GameSceneFixture.h"

#include <stdexcept>

#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/ABTestManager.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"

namespace pp {

GameScene::GameScene(MainSceneConfigure configure) {
    Prefs::Install(PrefsStore::OpenInMemory());
    sdk_ = PublisherSdk::Install<ScriptedSdkBackend>();
    ABTestManager::Reset();
    AdManager::Reset();
    SoundManager::Reset();
    Input::Reset();
    ResetProgramServices();
    engine_ = std::make_unique<Engine>();
    PrepareEngine(*engine_);
    RegisterMainScene(*engine_, std::move(configure));
}

GameScene::~GameScene() {
    // The engine goes first, so that scene objects dying with it still find the services that are
    // reset below.
    engine_.reset();
    ResetProgramServices();
    PublisherSdk::SetBackend(nullptr);
    ABTestManager::Reset();
    AdManager::Reset();
    SoundManager::Reset();
    Input::Reset();
}

void GameScene::Load() {
    engine_->LoadSceneNow(kMainSceneName);
    recorder_.Follow();
}

void GameScene::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        recorder_.Follow();
        engine_->Frame(frameSeconds_);
    }
    // The last frame may itself have reloaded the scene, and no further pass of the loop would
    // pick up the new level manager.
    recorder_.Follow();
}

void GameScene::Tap(Vec2 position) {
    Input::PointerDown(position);
    RunFrames(1);
    Input::PointerUp(position);
    RunFrames(1);
}

void GameScene::SlideTo(float value) {
    Player* p = player();
    const float width = static_cast<float>(Input::screenWidth());
    // Turns a wanted change of slide value into a finger distance, counted from the present value.
    // With a width of 1080 and a slideSmoothness of 2, going from 0.2 to 0.7 takes 0.5 * 1080 / 2
    // = 270 pixels to the right.
    const float dx = (value - p->C1AnimationSlideValue()) * width / p->slideSmoothness;
    Input::PointerDown({540, 900});
    RunFrames(1);
    Input::PointerMove({540 + dx, 900});
    RunFrames(1);
    Input::PointerUp({540 + dx, 900});
    RunFrames(1);
}

void GameScene::LoadAndStart() {
    Load();
    RunFrames(1);
    Tap();
}

GameManager& GameScene::hub() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (!gm) throw std::logic_error("GameScene: no hub in the scene (call Load first)");
    return *gm;
}

LevelManager& GameScene::levelManager() {
    return *hub().LevelManager();
}
Level* GameScene::level() {
    return Level::Instance();
}
StencilHandler* GameScene::stencilHandler() {
    return SingleInstance<StencilHandler>::Get();
}
Player* GameScene::player() {
    return SingleInstance<Player>::Get();
}

}  // namespace pp
