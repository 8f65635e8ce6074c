#include "services/PublisherSdk.h"

#include <utility>

#include "platform/scene/Engine.h"

namespace pp {

namespace {

struct SdkState {
    std::unique_ptr<SdkBackend> backend;
    bool initialized = false;
    uint64_t nextToken = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> initListeners;
};

SdkState& State() {
    static SdkState state;
    return state;
}

}  // namespace

SdkBackend* PublisherSdk::SetBackend(std::unique_ptr<SdkBackend> backend) {
    SdkState& s = State();
    s.backend = std::move(backend);
    s.initialized = false;
    SdkBackend* raw = s.backend.get();
    if (raw) raw->SetInitFinishedHandler([raw] { OnBackendInitFinished(raw); });
    return raw;
}

SdkBackend* PublisherSdk::Backend() {
    return State().backend.get();
}

void PublisherSdk::AttachToEngine(Engine& engine) {
    engine.AddHook(FrameStage::Input,
                   [&engine](float) { PublisherSdk::Tick(engine.time().unscaledDeltaTime); });
}

void PublisherSdk::Tick(float realSeconds) {
    if (SdkBackend* b = Backend()) b->Tick(realSeconds);
}

void PublisherSdk::OnBackendInitFinished(const SdkBackend* backend) {
    SdkState& s = State();
    if (backend != s.backend.get() || s.initialized) return;  // a replaced backend, or twice
    s.initialized = true;
    auto listeners = std::move(s.initListeners);
    s.initListeners.clear();
    for (auto& [token, listener] : listeners)
        if (listener) listener();
}

uint64_t PublisherSdk::AddInitFinishedListener(std::function<void()> listener) {
    if (!listener) return 0;
    SdkState& s = State();
    if (s.initialized) {
        listener();
        return 0;
    }
    const uint64_t token = ++s.nextToken;
    s.initListeners.emplace_back(token, std::move(listener));
    return token;
}

void PublisherSdk::RemoveInitFinishedListener(uint64_t token) {
    std::erase_if(State().initListeners, [token](const auto& l) { return l.first == token; });
}

bool PublisherSdk::IsInitialized() {
    return State().initialized;
}

bool PublisherSdk::HasRemoteConfiguration() {
    SdkBackend* b = Backend();
    return b && b->HasRemoteConfiguration();
}

std::optional<Json> PublisherSdk::RemoteRecordJson(std::string_view recordName) {
    SdkBackend* b = Backend();
    if (!b || !b->HasRemoteConfiguration()) return std::nullopt;
    return b->RemoteRecord(recordName);
}

void PublisherSdk::SetInterstitialPacing(float delayBeforeFirst, float delayBetween,
                                         int gamesBetween, float delayAfterRewarded) {
    if (SdkBackend* b = Backend())
        b->SetInterstitialPacing(
            {delayBeforeFirst, delayBetween, gamesBetween, delayAfterRewarded});
}

void PublisherSdk::DisplayBanner() {
    if (SdkBackend* b = Backend()) b->DisplayBanner();
}

void PublisherSdk::DisplayCrossPromo() {
    if (SdkBackend* b = Backend()) b->DisplayCrossPromo();
}

void PublisherSdk::RemoveCrossPromo() {
    if (SdkBackend* b = Backend()) b->RemoveCrossPromo();
}

void PublisherSdk::ShowConsentBanner() {
    if (SdkBackend* b = Backend()) b->ShowConsentBanner();
}

void PublisherSdk::OpenPrivacySettings() {
    if (SdkBackend* b = Backend()) b->OpenPrivacySettings();
}

bool PublisherSdk::InterstitialReady() {
    SdkBackend* b = Backend();
    return b && b->InterstitialReady();
}

void PublisherSdk::PlayInterstitial(std::function<void()> done, bool ignoreConditions) {
    if (SdkBackend* b = Backend())
        b->PlayInterstitial(std::move(done), ignoreConditions);
    else if (done)
        done();  // no SDK: the interstitial step is over at once
}

bool PublisherSdk::RewardedVideoReady() {
    SdkBackend* b = Backend();
    return b && b->RewardedVideoReady();
}

void PublisherSdk::PlayRewardedVideo(std::function<void(bool)> done, std::string_view tag) {
    if (SdkBackend* b = Backend())
        b->PlayRewardedVideo(std::move(done), std::string(tag));
    else if (done)
        done(false);  // no SDK, no video: never a reward
}

void PublisherSdk::ReportGameStarted(const std::string& levelText) {
    if (SdkBackend* b = Backend()) b->ReportGameStarted(levelText);
}

void PublisherSdk::ReportGameFinished(bool levelComplete, float score,
                                      const SdkProperties& properties) {
    if (SdkBackend* b = Backend()) b->ReportGameFinished(levelComplete, score, properties);
}

void PublisherSdk::ReportCustomEvent(const std::string& name, const SdkProperties& properties,
                                     const std::vector<AnalyticsTarget>& targets) {
    if (SdkBackend* b = Backend()) b->ReportCustomEvent(name, properties, targets);
}

void PublisherSdk::ReportProgression(ProgressionStatus status, const std::string& levelText) {
    if (SdkBackend* b = Backend()) b->ReportProgression(status, levelText);
}

}  // namespace pp
