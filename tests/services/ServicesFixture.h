#pragma once
// A fresh set of class-wide services per test: in-memory preferences, a scripted SDK, a silent
// audio device and a recording haptic device, all reset to defaults, plus an engine and the
// game's hub when a test needs the level flow.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/HubBuilder.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "services/ABTestManager.h"
#include "services/AdManager.h"
#include "services/GameSoundData.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"

namespace pp::testing {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(PrefsStore::OpenInMemory());
        ABTestManager::Reset();
        AdManager::Reset();
        SoundManager::Reset();
        GameSoundData::SetLoader({});
        sdk = PublisherSdk::Install<ScriptedSdkBackend>();
        audio = Audio::Install<NullAudioDevice>();
        haptics = Haptics::Install<RecordingHapticDevice>();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(LevelManager::kSceneName, [](Engine&) {});
    }

    void TearDown() override {
        engine.reset();
        PublisherSdk::SetBackend(nullptr);
        SoundManager::Reset();
        ABTestManager::Reset();
        AdManager::Reset();
    }

    // The game's own hub (BuildHub), built in a scene of its own so the managers subscribe in
    // the game's order, at the stored level `currentLevel`. `configure` adjusts hub components
    // before the scene wakes, so their Awake sees the finished hub.
    void MakeHub(int currentLevel = 0, const std::function<void(GameObject*)>& configure = {}) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", currentLevel);
        engine->RegisterScene("HubOnly", [this, configure, currentLevel](Engine& e) {
            hub = BuildHub(e);
            hubObject = hub->gameObject();
            levelManager = hub->managers.levels;
            levelManager->SetCurrentLevel(currentLevel);  // as the store's load will
            if (configure) configure(hubObject);
        });
        engine->LoadSceneNow("HubOnly");
    }

    ScopedLogCapture quiet;  // the level flow logs missing content in these bare scenes
    std::unique_ptr<Engine> engine;
    ScriptedSdkBackend* sdk = nullptr;
    NullAudioDevice* audio = nullptr;
    RecordingHapticDevice* haptics = nullptr;
    GameObject* hubObject = nullptr;
    GameManager* hub = nullptr;
    LevelManager* levelManager = nullptr;
};

}  // namespace pp::testing
