#pragma once
// What the publisher SDK facade needs from an SDK. Backends deliver every callback on the main
// thread, never from inside another thread. The facade (services/PublisherSdk) is the only caller.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/sdk/SdkTypes.h"

namespace pp {

struct InterstitialPacing {
    float delayBeforeFirst = 0;     // seconds after start-up before the first interstitial
    float delayBetween = 0;         // seconds between two interstitials
    int gamesBetween = 0;           // games started between two interstitials
    float delayAfterRewarded = -1;  // seconds after a rewarded video; negative = no extra delay
};

class SdkBackend {
  public:
    virtual ~SdkBackend() = default;

    // Called once, when the SDK has finished initialising (possibly from inside this call when
    // it already has). The facade installs it right after taking ownership.
    virtual void SetInitFinishedHandler(std::function<void()> handler) = 0;
    virtual bool IsInitialized() const = 0;

    // Remote configuration: whether records may be read, and the record of a type by its name
    // ("RemoteConfigsAb", ...) as a JSON object. nullopt when the configuration has none.
    virtual bool HasRemoteConfiguration() const = 0;
    virtual std::optional<Json> RemoteRecord(std::string_view recordName) const = 0;

    virtual void SetInterstitialPacing(const InterstitialPacing& pacing) = 0;
    virtual void DisplayBanner() = 0;
    virtual void DisplayCrossPromo() = 0;
    virtual void RemoveCrossPromo() = 0;
    virtual void ShowConsentBanner() = 0;
    virtual void OpenPrivacySettings() = 0;

    virtual bool InterstitialReady() const = 0;
    // `done` (may be empty) runs exactly once when the interstitial step is over: shown and
    // closed, or skipped because none was ready or the pacing held it back.
    virtual void PlayInterstitial(std::function<void()> done, bool ignoreConditions) = 0;

    virtual bool RewardedVideoReady() const = 0;
    // `done` runs exactly once, with true only when the video was watched to the end.
    virtual void PlayRewardedVideo(std::function<void(bool watched)> done, std::string tag) = 0;

    virtual void ReportGameStarted(const std::string& levelText) = 0;
    virtual void ReportGameFinished(bool levelComplete, float score,
                                    const SdkProperties& properties) = 0;
    virtual void ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                                   const std::vector<AnalyticsTarget>& targets) = 0;
    virtual void ReportProgression(ProgressionStatus status, const std::string& levelText) = 0;

    // A full-screen ad is up: the game's clock stands still under it (the facade pauses it).
    virtual bool CoversGame() const { return false; }

    // Advances backends that simulate time (overlays, pacing); `realSeconds` ignores time scale.
    virtual void Tick(float realSeconds) { (void)realSeconds; }
};

}  // namespace pp
