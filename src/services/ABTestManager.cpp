#include "services/ABTestManager.h"

#include "services/PublisherSdk.h"

namespace pp {

void ABTestManager::Initialize() {
    if (PublisherSdk::HasRemoteConfiguration()) InitRemote();
    UpdateAds();
}

void ABTestManager::InitRemote() {
    RemoteAb = PublisherSdk::RemoteRecord<RemoteConfigsAb>();
    CurrentAdsConfig = PublisherSdk::RemoteRecord<RemoteAdsData>();
    CameraConfig = PublisherSdk::RemoteRecord<RemoteCameraConfig>();
    OnRemoteLoaded.Raise();
}

void ABTestManager::UpdateAds() {
    // The game keeps no extra pause after a rewarded video (-1).
    PublisherSdk::SetInterstitialPacing(static_cast<float>(CurrentAdsConfig.maxTimeBeforeFirstAd),
                                        static_cast<float>(CurrentAdsConfig.maxTimeBeforeAd),
                                        CurrentAdsConfig.maxGamesBeforeAd, -1);
}

void ABTestManager::Reset() {
    OnRemoteLoaded.Clear();
    CurrentAdsConfig = RemoteAdsData{};
    RemoteAb = RemoteConfigsAb{};
    CameraConfig = RemoteCameraConfig{};
}

}  // namespace pp
