/*
 * Fills the static records that other code reads directly, from the remote configuration when
 * there is one, and then gives the SDK its ad pacing.
 */
#include "services/ABTestManager.h"

#include "services/PublisherSdk.h"

namespace pp {

void ABTestManager::Initialize() {
    initialized_ = true;
    if (PublisherSdk::HasRemoteConfiguration()) InitRemote();
    // Comes after InitRemote so that remote pacing values are the ones sent; without a remote
    // configuration the defaults go out: 30, 30 and 3 games.
    UpdateAds();
}

void ABTestManager::InitRemote() {
    remoteAb = PublisherSdk::RemoteRecord<RemoteConfigsAb>();
    currentAdsConfig = PublisherSdk::RemoteRecord<RemoteAdsData>();
    cameraConfig = PublisherSdk::RemoteRecord<RemoteCameraConfig>();
    // Raised only once all three records are replaced, so subscribers never see a mix.
    OnRemoteLoaded.Raise();
}

void ABTestManager::UpdateAds() {
    // The game keeps no extra pause after a rewarded video (-1).
    PublisherSdk::SetInterstitialPacing(static_cast<float>(currentAdsConfig.maxTimeBeforeFirstAd),
                                        static_cast<float>(currentAdsConfig.maxTimeBeforeAd),
                                        currentAdsConfig.maxGamesBeforeAd, -1);
}

void ABTestManager::Reset() {
    initialized_ = false;
    OnRemoteLoaded.Clear();
    currentAdsConfig = RemoteAdsData{};
    remoteAb = RemoteConfigsAb{};
    cameraConfig = RemoteCameraConfig{};
}

}  // namespace pp
