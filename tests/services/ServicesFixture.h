#pragma once
// A fresh set of class-wide services per test: in-memory preferences, a scripted SDK, a silent
// audio device and a recording haptic device, all reset to defaults, plus an engine and a
// minimal hub (GameManager + LevelManager) when a test needs the level flow.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/GameManager.h"
#include "core/LevelManager.h"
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

    // Hub object with the level manager wired in. `configure` adds and sets up more hub
    // components before the object wakes, so their Awake sees a complete hub.
    void MakeHub(int currentLevel = 0, const std::function<void(GameObject*)>& configure = {}) {
        hubObject = engine->CreateGameObject("GameManager");
        hubObject->SetActive(false);
        levelManager = hubObject->AddComponent<LevelManager>();
        hub = hubObject->AddComponent<GameManager>();
        hub->m_LevelManager = levelManager;
        levelManager->SetCurrentLevel(currentLevel);
        if (configure) configure(hubObject);
        hubObject->SetActive(true);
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
