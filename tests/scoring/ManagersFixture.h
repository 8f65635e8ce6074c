#pragma once
// A hub scene for the managers' tests: fresh class-wide services, an in-memory store, an engine
// and a hub object carrying the level manager, the preferences manager and every manager of
// scoring, obstacles, collections and ui, wired as the main scene wires them. The level is a
// demo-level template whose Level component the test can reach.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "collections/EnvironmentManager.h"
#include "collections/LeaderboardManager.h"
#include "collections/SkinsManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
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

    // The hub with every manager. `configure` runs before the hub object wakes, so Awake sees
    // the finished wiring (as in a scene build). Nothing has started until the first Frame().
    void MakeHub(const std::function<void()>& configure = {}) {
        hubObject = engine->CreateGameObject("GameManager");
        hubObject->SetActive(false);
        levelManager = hubObject->AddComponent<LevelManager>();
        hub = hubObject->AddComponent<GameManager>();
        prefs = hubObject->AddComponent<PreferencesManager>();
        stats = hubObject->AddComponent<StatisticsManager>();
        objectives = hubObject->AddComponent<ObjectivesManager>();
        gems = hubObject->AddComponent<GemsManager>();
        fever = hubObject->AddComponent<FeverManager>();
        stars = hubObject->AddComponent<StarScore>();
        scores = hubObject->AddComponent<ScoreManager>();
        environments = hubObject->AddComponent<EnvironmentManager>();
        skins = hubObject->AddComponent<SkinsManager>();
        leaderboard = hubObject->AddComponent<LeaderboardManager>();
        screens = hubObject->AddComponent<ScreenManager>();
        modals = hubObject->AddComponent<ModalManager>();
        scores->SetScore(stars);
        CreateDefaultScreens(*screens);

        hub->m_LevelManager = levelManager;
        hub->m_PreferencesManager = prefs;
        hub->m_StatisticsManager = stats;
        hub->m_ObjectivesManager = objectives;
        hub->m_GemsManager = gems;
        hub->m_FeverManager = fever;
        hub->m_ScoreManager = scores;
        hub->m_EnvironmentManager = environments;
        hub->m_SkinsManager = skins;
        hub->m_LeaderBoardManager = leaderboard;
        hub->m_ScreenManager = screens;
        hub->m_ModalManager = modals;

        demoLevel = engine->CreatePrototype("DemoLevel");
        demoLevel->AddComponent<Level>()->isDemo = true;
        levelManager->DemoLevel = demoLevel;
        levelManager->Levels = {demoLevel};

        if (configure) configure();
        hubObject->SetActive(true);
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
