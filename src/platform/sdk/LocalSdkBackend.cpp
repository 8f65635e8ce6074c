/*
 * Plays the part of an ad, consent and analytics SDK in process, on a clock that Tick advances. A
 * play call opens the single overlay; Tick ages and closes it, and closing starts the reload wait
 * for the next ad and queues the caller's callback. Those callbacks run from Tick, not from inside
 * the play call. Pacing is judged from the times and game counts gathered on the way. Events are
 * appended to a file as one JSON object per line, and remote records come from a file read at
 * construction.
 */
#include "platform/sdk/LocalSdkBackend.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Log.h"

namespace pp {

namespace {

nlohmann::ordered_json ToJson(const SdkValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value.value());
}

nlohmann::ordered_json ToJson(const SdkProperties& properties) {
    // Starting from an explicit object makes an empty property set come out as {} and not null.
    auto out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties)
        out[key] = ToJson(value);
    return out;
}

}  // namespace

LocalSdkBackend::LocalSdkBackend(Options options) : options_(std::move(options)) {
    // Both ads count as loading from clock time zero, so neither is ready before adLoadSeconds.
    interstitialLoadedAt_ = options_.adLoadSeconds;
    rewardedLoadedAt_ = options_.adLoadSeconds;
    LoadRemoteConfiguration();
}

LocalSdkBackend::Options LocalSdkBackend::OptionsForDataDir(const std::filesystem::path& dataDir,
                                                            const SdkPolicy& policy) {
    Options o;
    o.analyticsFile = dataDir / "analytics.jsonl";
    o.remoteConfigFile = dataDir / "remote-config.json";
    o.Apply(policy);
    return o;
}

void LocalSdkBackend::LoadRemoteConfiguration() {
    const auto& path = options_.remoteConfigFile;
    std::error_code ec;
    // Having no file is an ordinary case and is not logged. With the error_code overload a failed
    // check does not throw and counts as absent.
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    auto json = LoadJsonFile(path);  // logs what is wrong with the file
    if (!json) {
        Log::Error("Remote configuration {} unreadable; using defaults", path.string());
        return;
    }
    if (!json->is_object()) {
        Log::Error("Remote configuration {} is not a JSON object; using defaults", path.string());
        return;
    }
    remote_ = std::move(*json);
}

std::optional<Json> LocalSdkBackend::RemoteRecord(std::string_view recordName) const {
    if (!remote_) return std::nullopt;
    auto it = remote_->find(recordName);
    // An absent record is silent, while one of the wrong type is logged on each request.
    if (it == remote_->end()) return std::nullopt;
    if (!it->is_object()) {
        Log::Error("Remote configuration record {} is not a JSON object; using defaults",
                   std::string(recordName));
        return std::nullopt;
    }
    return *it;
}

void LocalSdkBackend::SetInitFinishedHandler(std::function<void()> handler) {
    initHandler_ = std::move(handler);
    // A handler set after initialization is called at once, inside this call; an earlier one waits
    // for Tick.
    if (initialized_ && initHandler_) initHandler_();
}

void LocalSdkBackend::SetInterstitialPacing(const InterstitialPacing& pacing) {
    pacing_ = pacing;
}

void LocalSdkBackend::DisplayBanner() {
    bannerVisible_ = true;
}
void LocalSdkBackend::DisplayCrossPromo() {
    crossPromoVisible_ = true;
}
void LocalSdkBackend::RemoveCrossPromo() {
    crossPromoVisible_ = false;
}

// Asked once a run: every scene load asks again until the player has answered.
void LocalSdkBackend::ShowConsentBanner() {
    consentAsked_ = true;
}

void LocalSdkBackend::OpenPrivacySettings() {
    // Replacing a running ad here would drop its overlay without going through FinishOverlay, and
    // its callback would stay unanswered.
    if (overlay_.kind != SdkOverlayKind::None) return;
    overlay_ = {SdkOverlayKind::PrivacySettings, {}, options_.privacySeconds, 0};
}

bool LocalSdkBackend::InterstitialReady() const {
    return options_.interstitialFill && overlay_.kind == SdkOverlayKind::None &&
           now_ >= interstitialLoadedAt_;
}

bool LocalSdkBackend::RewardedVideoReady() const {
    return options_.rewardedFill && overlay_.kind == SdkOverlayKind::None &&
           now_ >= rewardedLoadedAt_;
}

bool LocalSdkBackend::PacingAllows() const {
    if (now_ < pacing_.delayBeforeFirst) return false;
    // The gap in time and in games applies only once an interstitial has been shown. With
    // delayBetween 60 and the last one started at 100, the next may start from 160 on.
    if (lastInterstitialAt_) {
        if (now_ - *lastInterstitialAt_ < pacing_.delayBetween) return false;
        if (gamesSinceInterstitial_ < pacing_.gamesBetween) return false;
    }
    // A negative delayAfterRewarded switches this rule off.
    if (pacing_.delayAfterRewarded >= 0 && lastRewardedAt_ &&
        now_ - *lastRewardedAt_ < pacing_.delayAfterRewarded)
        return false;
    return true;
}

void LocalSdkBackend::PlayInterstitial(std::function<void()> done, bool ignoreConditions) {
    // ignoreConditions skips the pacing but not the readiness check. A refused call still answers
    // through the queue, so the caller is not left waiting.
    if (!InterstitialReady() || (!ignoreConditions && !PacingAllows())) {
        if (done) Later(std::move(done));
        return;
    }
    overlay_ = {SdkOverlayKind::Interstitial, {}, options_.interstitialSeconds, 0};
    interstitialDone_ = std::move(done);
    // Taken when the ad starts, so its own running time counts towards delayBetween.
    lastInterstitialAt_ = now_;
    gamesSinceInterstitial_ = 0;
}

void LocalSdkBackend::PlayRewardedVideo(std::function<void(bool)> done, std::string tag) {
    if (!RewardedVideoReady()) {
        if (done) Later([done = std::move(done)] { done(false); });
        return;
    }
    overlay_ = {SdkOverlayKind::RewardedVideo, std::move(tag), options_.rewardedVideoSeconds, 0};
    rewardedDone_ = std::move(done);
}

bool LocalSdkBackend::CoversGame() const {
    return overlay_.kind == SdkOverlayKind::Interstitial ||
           overlay_.kind == SdkOverlayKind::RewardedVideo;
}

void LocalSdkBackend::CloseOverlay() {
    FinishOverlay(true);
}

void LocalSdkBackend::FinishOverlay(bool closedByPlayer) {
    const SdkOverlayKind kind = overlay_.kind;
    overlay_ = {};
    switch (kind) {
        case SdkOverlayKind::None:
        case SdkOverlayKind::PrivacySettings:
            break;
        case SdkOverlayKind::Interstitial:
            interstitialLoadedAt_ = now_ + options_.adLoadSeconds;
            // The exchange empties the member, so one showing answers at most once.
            if (auto done = std::exchange(interstitialDone_, {})) Later(std::move(done));
            break;
        case SdkOverlayKind::RewardedVideo: {
            rewardedLoadedAt_ = now_ + options_.adLoadSeconds;
            lastRewardedAt_ = now_;
            // Only an ad that ran out by itself counts as watched; CloseOverlay and leaving early
            // both report false.
            const bool watched = !closedByPlayer;
            if (auto done = std::exchange(rewardedDone_, {}))
                Later([done = std::move(done), watched] { done(watched); });
            break;
        }
    }
}

void LocalSdkBackend::Later(std::function<void()> callback) {
    later_.push_back(std::move(callback));
}

void LocalSdkBackend::Tick(float realSeconds) {
    if (realSeconds > 0) now_ += realSeconds;

    // Callbacks queued before this tick run now; ones they queue wait for the next.
    auto due = std::move(later_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new
    // callbacks are queued.
    later_.clear();

    if (!initialized_ && now_ >= options_.initSeconds) {
        initialized_ = true;
        // Goes to the front so that game code hears of initialization before the other callbacks
        // of this tick.
        if (initHandler_) due.insert(due.begin(), initHandler_);
    }
    if (overlay_.kind != SdkOverlayKind::None) {
        overlay_.elapsed += realSeconds > 0 ? realSeconds : 0;
        // The simulated player leaves after leaveAfterSeconds, or at half the video if that is
        // sooner: with 5 seconds set, a 30-second video ends at 5 and a 6-second one at 3.
        const bool leaves =
            overlay_.kind == SdkOverlayKind::RewardedVideo && !options_.watchToEnd &&
            overlay_.elapsed >= std::min(options_.leaveAfterSeconds, overlay_.duration * 0.5f);
        // Privacy settings with no duration stay open until CloseOverlay; an ad with none ends on
        // the next tick.
        const bool timed =
            overlay_.kind != SdkOverlayKind::PrivacySettings || overlay_.duration > 0;
        if (leaves)
            FinishOverlay(true);
        else if (timed && overlay_.elapsed >= overlay_.duration)
            FinishOverlay(false);
        // The queue was emptied above, so it now holds only what FinishOverlay added. Moving that
        // into the due list answers the caller in the tick that closed the overlay, after the
        // older callbacks.
        for (auto& c : later_)
            due.push_back(std::move(c));
        later_.clear();
    }
    // Runs last and from a local list, so a callback can start another ad or queue more work
    // without disturbing this loop.
    for (auto& callback : due)
        callback();
}

void LocalSdkBackend::WriteEvent(nlohmann::ordered_json event) {
    if (options_.analyticsFile.empty()) return;
    // Opened on the first event; if that fails, each later event tries again.
    if (!analytics_.isOpen()) analytics_.Open(options_.analyticsFile, options_.analyticsMaxBytes);
    // Names come from scene data and players: never let bad UTF-8 throw.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // An indent of -1 puts the object on one line, and JSON escapes newlines inside strings, so
    // this is the record's only line break.
    line.push_back('\n');
    if (analytics_.isOpen() && analytics_.Append(line)) return;
    // Only the first failure is logged, or a full disk would add an error for each event. The
    // event itself is dropped.
    if (!analyticsFailed_) {
        analyticsFailed_ = true;
        Log::Error("Cannot write analytics events: {}", analytics_.error());
    }
}

void LocalSdkBackend::ReportGameStarted(const std::string& levelText) {
    // Feeds the gamesBetween rule, so it is counted even when no analytics file is set.
    ++gamesSinceInterstitial_;
    nlohmann::ordered_json e;
    e["time"] = now_;
    e["event"] = "gameStarted";
    e["level"] = levelText;
    WriteEvent(std::move(e));
}

void LocalSdkBackend::ReportGameFinished(bool levelComplete, float score,
                                         const SdkProperties& properties) {
    nlohmann::ordered_json e;
    e["time"] = now_;
    e["event"] = "gameFinished";
    e["levelComplete"] = levelComplete;
    e["score"] = score;
    e["properties"] = ToJson(properties);
    WriteEvent(std::move(e));
}

void LocalSdkBackend::ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                                        const std::vector<AnalyticsTarget>& targets) {
    nlohmann::ordered_json e;
    e["time"] = now_;
    e["event"] = "custom";
    e["name"] = name;
    e["properties"] = ToJson(properties);
    // An explicit array makes an empty target list come out as [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (AnalyticsTarget t : targets)
        list.push_back(std::string(ToString(t)));
    e["targets"] = std::move(list);
    WriteEvent(std::move(e));
}

void LocalSdkBackend::ReportProgression(ProgressionStatus status, const std::string& levelText) {
    nlohmann::ordered_json e;
    e["time"] = now_;
    e["event"] = "progression";
    e["status"] = std::string(ToString(status));
    e["level"] = levelText;
    WriteEvent(std::move(e));
}

}  // namespace pp
