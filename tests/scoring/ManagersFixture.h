#pragma once
// A hub scene for the managers' tests: fresh class-wide services, an in-memory store, an engine
// and the game's own hub (BuildHub) with every manager, built in a scene of its own. The level is
// a demo-level template whose Level component the test can reach.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "collections/EnvironmentManager.h"
#include "collections/LeaderboardManager.h"
#include "collections/SkinsManager.h"
#include "content/HubBuilder.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "scoring/FeverManager.h"
#include "scoring/ObjectivesManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/AdManager.h"
#include "services/GameSoundData.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"
#include "ui/DefaultScreens.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"

namespace pp::testing {

class ManagersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(PrefsStore::OpenInMemory());
        ResetServices();
        sdk = PublisherSdk::Install<ScriptedSdkBackend>();
        Audio::Install<NullAudioDevice>();
        Haptics::Install<RecordingHapticDevice>();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(LevelManager::kSceneName, [](Engine&) {});
        engine->AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
    }

    void TearDown() override {
        engine.reset();
        PublisherSdk::SetBackend(nullptr);
        ResetServices();
    }

    static void ResetServices() {
        ABTestManager::Reset();
        AdManager::Reset();
        SoundManager::Reset();
        GameSoundData::SetLoader({});
        Input::Reset();
    }

    // The hub with every manager, built by the game's own BuildHub inside a scene build, so the
    // managers subscribe in the game's order. `configure` runs before the scene wakes, so Awake
    // sees the finished wiring. Nothing has started until the first Frame().
    void MakeHub(const std::function<void()>& configure = {}) {
        engine->RegisterScene("HubOnly", [this, configure](Engine& e) {
            hub = BuildHub(e);
            hubObject = hub->gameObject();
            levelManager = hub->managers.levels;
            prefs = hub->managers.preferences;
            stats = hub->managers.statistics;
            objectives = hub->managers.objectives;
            gems = hub->managers.gems;
            fever = hub->managers.fever;
            scores = hub->managers.score;
            stars = hubObject->GetComponent<StarScore>();
            environments = hub->managers.environments;
            skins = hub->managers.skins;
            leaderboard = hub->managers.leaderboard;
            screens = hub->managers.screens;
            modals = hub->managers.modals;
            CreateDefaultScreens(*screens);

            demoLevel = e.CreatePrototype("DemoLevel");
            demoLevel->AddComponent<Level>()->isDemo = true;
            levelManager->demoLevel = demoLevel;
            levelManager->levels = {demoLevel};

            if (configure) configure();
        });
        engine->LoadSceneNow("HubOnly");
    }

    // Runs frames of 1/60 s (the first one starts the scene).
    void Frames(int n = 1) { engine->RunFrames(n, 60.0f); }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Level* level() const { return Level::Instance(); }

    void Tap() {
        Input::PointerDown({10, 10});
        Frames(1);
        Input::PointerUp({10, 10});
        Frames(1);
    }

    std::unique_ptr<Engine> engine;
    ScriptedSdkBackend* sdk = nullptr;
    GameObject* hubObject = nullptr;
    GameObject* demoLevel = nullptr;
    LevelManager* levelManager = nullptr;
    GameManager* hub = nullptr;
    PreferencesManager* prefs = nullptr;
    StatisticsManager* stats = nullptr;
    ObjectivesManager* objectives = nullptr;
    GemsManager* gems = nullptr;
    FeverManager* fever = nullptr;
    StarScore* stars = nullptr;
    ScoreManager* scores = nullptr;
    EnvironmentManager* environments = nullptr;
    SkinsManager* skins = nullptr;
    LeaderboardManager* leaderboard = nullptr;
    ScreenManager* screens = nullptr;
    ModalManager* modals = nullptr;
};

}  // namespace pp::testing
