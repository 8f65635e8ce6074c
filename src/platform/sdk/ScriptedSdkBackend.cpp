/*
 * Answers the facade from values set in advance and keeps what it was asked. The pacing, display,
 * play and report methods append their name to calls before storing arguments or raising counters;
 * queries and the registration of the init handler leave no entry there. The init handler and ad
 * completions pass through Deliver, which runs them on the spot or leaves them in queue_ until
 * Pump.
 */
#include "platform/sdk/ScriptedSdkBackend.h"

#include <algorithm>

namespace pp {

void ScriptedSdkBackend::FinishInit() {
    // A repeated call does nothing, so the handler is not delivered again. If no handler is
    // installed yet, SetInitFinishedHandler delivers it later, since it checks initialized_
    // itself.
    if (initialized_) return;
    initialized_ = true;
    if (initHandler_) Deliver(initHandler_);
}

void ScriptedSdkBackend::SetRemoteRecord(const std::string& recordName, Json record) {
    records_[recordName] = std::move(record);
    hasRemote_ = true;
}

void ScriptedSdkBackend::ApplyPolicy(const SdkPolicy& policy) {
    rewardedReady_ = policy.rewardedReady;
    rewardedOutcome_ = policy.watchToEnd;
}

int ScriptedSdkBackend::Pump() {
    int ran = 0;
    // Callbacks may queue more (or pump again): take the queue in batches.
    while (!queue_.empty()) {
        // Callbacks that reach Deliver append to queue_, not to the batch being looped over, so
        // its iterators stay valid. With two queued and the first adding one more, the batches
        // hold 2 and 1 and the result is 3.
        auto batch = std::move(queue_);
        queue_.clear();
        for (auto& callback : batch) {
            callback();
            ++ran;
        }
    }
    return ran;
}

int ScriptedSdkBackend::CallCount(std::string_view operation) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

void ScriptedSdkBackend::Deliver(std::function<void()> callback) {
    // The mode is read at delivery time: turning deferral off later leaves earlier callbacks
    // queued until Pump runs.
    if (deferred_)
        queue_.push_back(std::move(callback));
    else
        callback();
}

void ScriptedSdkBackend::SetInitFinishedHandler(std::function<void()> handler) {
    initHandler_ = std::move(handler);
    if (initialized_ && initHandler_) Deliver(initHandler_);
}

std::optional<Json> ScriptedSdkBackend::RemoteRecord(std::string_view recordName) const {
    // Turning the configuration off hides the records without erasing them.
    if (!hasRemote_) return std::nullopt;
    auto it = records_.find(recordName);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

void ScriptedSdkBackend::SetInterstitialPacing(const InterstitialPacing& p) {
    calls.emplace_back("SetInterstitialPacing");
    pacing = p;
}

void ScriptedSdkBackend::DisplayBanner() {
    calls.emplace_back("DisplayBanner");
    ++bannerShows;
}

void ScriptedSdkBackend::DisplayCrossPromo() {
    calls.emplace_back("DisplayCrossPromo");
    ++crossPromoShows;
    crossPromoVisible = true;
}

void ScriptedSdkBackend::RemoveCrossPromo() {
    calls.emplace_back("RemoveCrossPromo");
    ++crossPromoRemovals;
    crossPromoVisible = false;
}

void ScriptedSdkBackend::ShowConsentBanner() {
    calls.emplace_back("ShowConsentBanner");
    ++consentBannerShows;
}

void ScriptedSdkBackend::OpenPrivacySettings() {
    calls.emplace_back("OpenPrivacySettings");
    ++privacySettingsOpened;
}

void ScriptedSdkBackend::PlayInterstitial(std::function<void()> done, bool) {
    calls.emplace_back("PlayInterstitial");
    ++interstitialRequests;
    // With none ready the request still counts and done still runs; the stored pacing and the
    // ignore flag play no part.
    if (interstitialReady_) ++interstitialsShown;
    if (done) Deliver(std::move(done));
}

void ScriptedSdkBackend::PlayRewardedVideo(std::function<void(bool)> done, std::string tag) {
    calls.emplace_back("PlayRewardedVideo");
    const bool shown = rewardedReady_;
    const bool watched = shown && rewardedOutcome_;
    // Recorded before delivery, so a done that runs at once already finds its entry.
    rewardedVideos.push_back({std::move(tag), shown, watched});
    // watched is captured by value, so changing the outcome later does not alter an answer already
    // queued.
    if (done) Deliver([done = std::move(done), watched] { done(watched); });
}

void ScriptedSdkBackend::ReportGameStarted(const std::string& levelText) {
    calls.emplace_back("ReportGameStarted");
    gamesStarted.push_back(levelText);
}

void ScriptedSdkBackend::ReportGameFinished(bool levelComplete, float score,
                                            const SdkProperties& properties) {
    calls.emplace_back("ReportGameFinished");
    gamesFinished.push_back({levelComplete, score, properties});
}

void ScriptedSdkBackend::ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                                           const std::vector<AnalyticsTarget>& targets) {
    calls.emplace_back("ReportCustomEvent");
    customEvents.push_back({name, properties, targets});
}

void ScriptedSdkBackend::ReportProgression(ProgressionStatus status, const std::string& levelText) {
    calls.emplace_back("ReportProgression");
    progressions.push_back({status, levelText});
}

}  // namespace pp
