#pragma once
// The game's only door to the publisher SDK (ads, consent, analytics, remote configuration).
// It forwards to the installed backend; with none installed nothing is available: no ads, no
// remote configuration (records keep their defaults), reports go nowhere, init never finishes.
// Callbacks always come back on the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/scene/Event.h"
#include "platform/sdk/SdkBackend.h"
#include "platform/sdk/SdkTypes.h"

namespace pp {

class Engine;

class PublisherSdk {
  public:
    // Placement tags of the rewarded videos.
    static constexpr std::string_view RV_MULTIPLIER = "RVMultiplier";
    static constexpr std::string_view RV_REVIVE = "RVRevive";
    static constexpr std::string_view RV_GET_GEMS = "RVGetGems";

    // Replaces the backend (nullptr removes it). Callbacks still pending in the old backend are
    // dropped with it. Listeners waiting for init stay registered and follow the new backend.
    static SdkBackend* SetBackend(std::unique_ptr<SdkBackend> backend);
    template <class T, class... A>
    static T* Install(A&&... args) {
        auto backend = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = backend.get();
        SetBackend(std::move(backend));
        return raw;
    }
    static SdkBackend* Backend();
    // Feeds the backend the engine's unscaled frame time (simulated ads, pacing). Once per engine.
    static void AttachToEngine(Engine& engine);
    static void Tick(float realSeconds);
    // A full-screen ad is up (the game's clock stands still meanwhile).
    static bool CoversGame();

    // Runs `listener` once the SDK has finished initialising; at once (inside this call) when it
    // already has, in which case nothing stays registered and 0 is returned.
    static uint64_t AddInitFinishedListener(std::function<void()> listener);
    static void RemoveInitFinishedListener(uint64_t token);
    static bool IsInitialized();

    static bool HasRemoteConfiguration();
    // Always a record: the remote one when the configuration has it, else the defaults. Fields the
    // remote record lacks keep their defaults.
    template <class T>
    static T RemoteRecord() {
        if (auto json = RemoteRecordJson(T::RECORD_NAME)) return T::FromJson(*json);
        return T{};
    }
    static std::optional<Json> RemoteRecordJson(std::string_view recordName);

    static void SetInterstitialPacing(float delayBeforeFirst, float delayBetween, int gamesBetween,
                                      float delayAfterRewarded);
    static void DisplayBanner();
    static void DisplayCrossPromo();
    static void RemoveCrossPromo();
    static void ShowConsentBanner();
    static void OpenPrivacySettings();

    static bool InterstitialReady();
    // `done` (optional) runs once when the interstitial is over or was skipped.
    static void PlayInterstitial(std::function<void()> done = {}, bool ignoreConditions = false);

    static bool RewardedVideoReady();
    // Raised with the placement tag and the answer each time a rewarded video ends (or was
    // refused), just before the caller's own callback: who watched what, for the autoplay.
    static inline Event<const std::string&, bool> OnRewardedVideoFinished;
    // `done` runs exactly once, with true only when the video was watched to the end (false at
    // once, on the main loop, when none is available).
    static void PlayRewardedVideo(std::function<void(bool watched)> done,
                                  std::string_view tag = {});

    static void ReportGameStarted(const std::string& levelText);
    static void ReportGameFinished(bool levelComplete, float score,
                                   const SdkProperties& properties);
    static void ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                                  const std::vector<AnalyticsTarget>& targets);
    static void ReportProgression(ProgressionStatus status, const std::string& levelText);

  private:
    static void SyncPause();
    static void OnBackendInitFinished(const SdkBackend* backend);
};

}  // namespace pp
