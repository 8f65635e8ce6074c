#pragma once
// SDK backend for the playable build, with no network: ads are simulated overlays that end after
// a short delay, analytics events are appended as JSON lines to a file (kept to a size,
// see AppendFile; a link or a pipe under its name is not written through), and the remote
// configuration is read from a local JSON file.
//
// Time only moves through Tick (PublisherSdk::AttachToEngine feeds it the engine's unscaled frame
// time), so callbacks always arrive on the main loop, at the earliest on the next tick.
//
// remote-config.json: { "RemoteConfigsAb": { "CounterVersion": true, ... }, "RemoteAdsData": {...},
// "RemoteCameraConfig": {...} }. Absent: no remote configuration. Malformed: an error is logged
// and there is no remote configuration.
//
// Ads are shown as overlays (ui/SdkOverlays draws them in the window; headless they run the same
// on the virtual clock, undrawn). A rewarded video is watched after its duration; the player may
// close it before (not watched). Each ad is ready again a load delay after it closed. The
// consent banner is asked for once a run, until answered; the privacy settings stay open until
// closed, or close themselves after `privacySeconds` when that is above 0.
//
// Pacing: unless the caller ignores conditions, an interstitial plays only when the clock has
// passed the delay before the first; after one has played, when both the delay between and the
// games between (games started since) have passed; and, when the delay after a rewarded video is
// not negative, that long after the last rewarded video. A paced-out interstitial just completes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/AppendFile.h"
#include "platform/sdk/SdkBackend.h"
#include "platform/sdk/SdkPolicy.h"

namespace pp {

enum class SdkOverlayKind { None, Interstitial, RewardedVideo, PrivacySettings };

// The full-screen overlay the SDK shows at the moment, for the interface to draw.
struct SdkOverlay {
    SdkOverlayKind kind = SdkOverlayKind::None;
    std::string tag;     // placement tag of a rewarded video
    float duration = 0;  // seconds it lasts unless closed
    float elapsed = 0;
    float remaining() const { return duration > elapsed ? duration - elapsed : 0; }
};

class LocalSdkBackend final : public SdkBackend {
  public:
    struct Options {
        std::filesystem::path analyticsFile;  // analytics.jsonl; empty = events not written
        // Past this size the file becomes analytics.previous.jsonl and a fresh one starts.
        std::uintmax_t analyticsMaxBytes = std::uintmax_t{2} << 20;
        std::filesystem::path remoteConfigFile;  // remote-config.json; empty = none
        float initSeconds = 0;                   // init finishes on the first tick at or after this
        float adLoadSeconds = 1;        // an ad becomes ready this long after start or the last one
        float interstitialSeconds = 3;  // an interstitial closes by itself after this
        float rewardedVideoSeconds = 5;  // a rewarded video counts as watched after this
        float privacySeconds = 0;        // above 0: the privacy panel closes by itself then
        bool interstitialFill = true;    // false: the network never has an interstitial
        bool rewardedFill = true;        // false: the network never has a rewarded video
        bool watchToEnd = true;          // false: the viewer closes every rewarded video early
        float leaveAfterSeconds = 1;     // when it does not watch to the end, this far in

        // Rewarded videos as the policy says.
        void Apply(const SdkPolicy& policy) {
            rewardedFill = policy.rewardedReady;
            watchToEnd = policy.watchToEnd;
        }
    };

    explicit LocalSdkBackend(Options options);
    // The usual files inside the program's data folder, rewarded videos as `policy` says.
    static Options OptionsForDataDir(const std::filesystem::path& dataDir,
                                     const SdkPolicy& policy = {});

    // --- for the interface ---
    const SdkOverlay& overlay() const { return overlay_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool crossPromoVisible() const { return crossPromoVisible_; }
    // The consent banner is up, waiting for the player's answer.
    bool consentBannerVisible() const { return consentAsked_ && !consentAnswered_; }
    void AnswerConsent() { consentAnswered_ = true; }
    // The player closes the overlay: a rewarded video closed early counts as skipped.
    void CloseOverlay();
    double clock() const { return now_; }

    // --- SdkBackend ---
    void SetInitFinishedHandler(std::function<void()> handler) override;
    bool IsInitialized() const override { return initialized_; }
    bool HasRemoteConfiguration() const override { return remote_.has_value(); }
    std::optional<Json> RemoteRecord(std::string_view recordName) const override;
    void SetInterstitialPacing(const InterstitialPacing& pacing) override;
    void DisplayBanner() override;
    void DisplayCrossPromo() override;
    void RemoveCrossPromo() override;
    void ShowConsentBanner() override;
    void OpenPrivacySettings() override;
    bool InterstitialReady() const override;
    void PlayInterstitial(std::function<void()> done, bool ignoreConditions) override;
    bool RewardedVideoReady() const override;
    void PlayRewardedVideo(std::function<void(bool watched)> done, std::string tag) override;
    void ReportGameStarted(const std::string& levelText) override;
    void ReportGameFinished(bool levelComplete, float score,
                            const SdkProperties& properties) override;
    void ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                           const std::vector<AnalyticsTarget>& targets) override;
    void ReportProgression(ProgressionStatus status, const std::string& levelText) override;
    bool CoversGame() const override;
    void Tick(float realSeconds) override;

  private:
    void LoadRemoteConfiguration();
    void WriteEvent(nlohmann::ordered_json event);
    bool PacingAllows() const;
    void FinishOverlay(bool closedByPlayer);
    void Later(std::function<void()> callback);

    Options options_;
    double now_ = 0;
    bool initialized_ = false;
    std::function<void()> initHandler_;
    std::optional<Json> remote_;
    InterstitialPacing pacing_;
    bool bannerVisible_ = false;
    bool crossPromoVisible_ = false;
    bool consentAsked_ = false;
    bool consentAnswered_ = false;
    SdkOverlay overlay_;
    std::function<void()> interstitialDone_;
    std::function<void(bool)> rewardedDone_;
    double interstitialLoadedAt_ = 0;  // ready from this time on
    double rewardedLoadedAt_ = 0;
    AppendFile analytics_;          // opened at the first event
    bool analyticsFailed_ = false;  // the file could not be written: reported once
    std::optional<double> lastInterstitialAt_;
    std::optional<double> lastRewardedAt_;
    int gamesSinceInterstitial_ = 0;
    std::vector<std::function<void()>> later_;  // callbacks for the next tick
};

}  // namespace pp
