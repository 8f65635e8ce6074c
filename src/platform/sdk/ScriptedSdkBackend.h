#pragma once
// SDK backend for tests: the test decides what is available and how videos end, and reads back
// every call.
//
// Callbacks are delivered synchronously, from inside the call that causes them (init from
// FinishInit, ad completions from PlayInterstitial / PlayRewardedVideo). With SetDeferred(true)
// they are queued instead and delivered, in order, by Pump(): that shows code that wrongly
// expects the result before the call returns.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkBackend.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp {

class ScriptedSdkBackend final : public SdkBackend {
  public:
    struct GameFinished {
        bool levelComplete;
        float score;
        SdkProperties properties;
    };
    struct CustomEvent {
        std::string name;
        SdkProperties properties;
        std::vector<AnalyticsTarget> targets;
    };
    struct Progression {
        ProgressionStatus status;
        std::string levelText;
        friend bool operator==(const Progression&, const Progression&) = default;
    };
    struct RewardedVideo {
        std::string tag;
        bool shown;    // false when it was asked for while none was ready
        bool watched;  // what the callback received
    };

    // --- what the test scripts ---
    void FinishInit();  // initialisation completes now (listeners run, or are queued if deferred)
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedVideoReady(bool ready) { rewardedReady_ = ready; }
    void SetRewardedVideoOutcome(bool watched) { rewardedOutcome_ = watched; }
    // Rewarded videos answer as the policy says (ready or not, watched or skipped).
    void ApplyPolicy(const SdkPolicy& policy);
    void SetHasRemoteConfiguration(bool has) { hasRemote_ = has; }
    // Also turns the remote configuration on.
    void SetRemoteRecord(const std::string& recordName, Json record);
    void SetDeferred(bool deferred) { deferred_ = deferred; }
    // Delivers queued callbacks (including ones queued while pumping). Returns how many ran.
    int Pump();
    size_t pendingCallbacks() const { return queue_.size(); }

    // --- what the test reads back ---
    // Every facade call in order, by operation name ("DisplayBanner", "PlayInterstitial", ...).
    std::vector<std::string> calls;
    std::vector<std::string> gamesStarted;  // level texts
    std::vector<GameFinished> gamesFinished;
    std::vector<CustomEvent> customEvents;
    std::vector<Progression> progressions;
    std::vector<RewardedVideo> rewardedVideos;
    int interstitialRequests = 0;
    int interstitialsShown = 0;
    int bannerShows = 0;
    int crossPromoShows = 0;
    int crossPromoRemovals = 0;
    bool crossPromoVisible = false;
    int consentBannerShows = 0;
    int privacySettingsOpened = 0;
    std::optional<InterstitialPacing> pacing;
    int CallCount(std::string_view operation) const;

    // --- SdkBackend ---
    void SetInitFinishedHandler(std::function<void()> handler) override;
    bool IsInitialized() const override { return initialized_; }
    bool HasRemoteConfiguration() const override { return hasRemote_; }
    std::optional<Json> RemoteRecord(std::string_view recordName) const override;
    void SetInterstitialPacing(const InterstitialPacing& pacing) override;
    void DisplayBanner() override;
    void DisplayCrossPromo() override;
    void RemoveCrossPromo() override;
    void ShowConsentBanner() override;
    void OpenPrivacySettings() override;
    bool InterstitialReady() const override { return interstitialReady_; }
    void PlayInterstitial(std::function<void()> done, bool ignoreConditions) override;
    bool RewardedVideoReady() const override { return rewardedReady_; }
    void PlayRewardedVideo(std::function<void(bool watched)> done, std::string tag) override;
    void ReportGameStarted(const std::string& levelText) override;
    void ReportGameFinished(bool levelComplete, float score,
                            const SdkProperties& properties) override;
    void ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                           const std::vector<AnalyticsTarget>& targets) override;
    void ReportProgression(ProgressionStatus status, const std::string& levelText) override;

  private:
    void Deliver(std::function<void()> callback);

    std::function<void()> initHandler_;
    bool initialized_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool rewardedOutcome_ = true;
    bool hasRemote_ = false;
    bool deferred_ = false;
    std::map<std::string, Json, std::less<>> records_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace pp
