#include "services/PublisherSdk.h"

#include <utility>

#include "platform/scene/Engine.h"

namespace pp {

namespace {

struct PauseState {
    Engine* engine = nullptr;  // the engine whose clock an ad stopped
    float scale = 1;           // its time scale before
};

struct SdkState {
    std::unique_ptr<SdkBackend> backend;
    PauseState pause;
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
    // An ad of the old backend no longer holds the clock (nor one of an engine gone since).
    SyncPause();
    s.pause = {};
    SdkBackend* raw = s.backend.get();
    if (raw) raw->SetInitFinishedHandler([raw] { OnBackendInitFinished(raw); });
    return raw;
}

SdkBackend* PublisherSdk::Backend() {
    return State().backend.get();
}

void PublisherSdk::AttachToEngine(Engine& engine) {
    engine.AddHook(FrameStage::Input, [&engine](float) {
        PublisherSdk::Tick(engine.time().unscaledDeltaTime);
        SyncPause();
    });
}

// While a full-screen ad is up the game's clock stands still (the level is over or paused then:
// a revive countdown or a multiplier cursor must not run on under a video); the time scale it
// had comes back when the ad is gone. Called when an ad may have opened or closed, so the frame
// after it opens already stands still.
void PublisherSdk::SyncPause() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    PauseState& pause = State().pause;
    const bool covered = CoversGame();
    if (covered && pause.engine != &engine) {
        pause = {&engine, engine.time().timeScale};
        engine.time().timeScale = 0;
    } else if (!covered && pause.engine == &engine) {
        engine.time().timeScale = pause.scale;
        pause.engine = nullptr;
    }
}

bool PublisherSdk::CoversGame() {
    SdkBackend* b = Backend();
    return b && b->CoversGame();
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
    SyncPause();
}

bool PublisherSdk::RewardedVideoReady() {
    SdkBackend* b = Backend();
    return b && b->RewardedVideoReady();
}

void PublisherSdk::PlayRewardedVideo(std::function<void(bool)> done, std::string_view tag) {
    auto answer = [done = std::move(done), tag = std::string(tag)](bool watched) {
        OnRewardedVideoFinished.Raise(tag, watched);
        if (done) done(watched);
    };
    if (SdkBackend* b = Backend())
        b->PlayRewardedVideo(std::move(answer), std::string(tag));
    else
        answer(false);  // no SDK, no video: never a reward
    SyncPause();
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
