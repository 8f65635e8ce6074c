#include "services/AdManager.h"

#include "core/Hub.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"

namespace pp {

void AdManager::InitAdsManager() {
    PublisherSdk::DisplayBanner();
    SetShowCrossPromo(true);
    PublisherSdk::ShowConsentBanner();
    _currentAdConfig = ABTestManager::CurrentAdsConfig;
}

void AdManager::SetShowCrossPromo(bool show) {
    if (ABTestManager::RemoteAb.CrossPromo && show)
        PublisherSdk::DisplayCrossPromo();
    else
        PublisherSdk::RemoveCrossPromo();
}

void AdManager::ShowInterstitial(std::function<void()> callback) {
    IGameManager* hub = Hub();
    ILevelManager* levels = hub ? hub->LevelManager() : nullptr;
    if (!levels) return;  // no level running: nothing to interrupt
    if (_currentAdConfig.onBoardingLevel < levels->CurrentLevel() &&
        PublisherSdk::InterstitialReady())
        PublisherSdk::PlayInterstitial(std::move(callback), false);
}

}  // namespace pp
