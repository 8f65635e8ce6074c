/*
 * Asks the SDK for the banner, cross promotion and consent at start, and later lets interstitials
 * through by level index.
 */
#include "services/AdManager.h"

#include "core/Hub.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"

namespace pp {

void AdManager::InitAdsManager() {
    PublisherSdk::DisplayBanner();
    SetShowCrossPromo(true);
    PublisherSdk::ShowConsentBanner();
    // A copy: the remote records must be loaded before this, and later changes to them don't reach
    // ShowInterstitial.
    currentAdConfig_ = ABTestManager::currentAdsConfig;
}

void AdManager::SetShowCrossPromo(bool show) {
    if (ABTestManager::remoteAb.CrossPromo && show)
        PublisherSdk::DisplayCrossPromo();
    else
        PublisherSdk::RemoveCrossPromo();
}

void AdManager::ShowInterstitial(std::function<void()> callback) {
    IGameManager* hub = Hub();
    ILevelManager* levels = hub ? hub->LevelManager() : nullptr;
    if (!levels) return;  // no level running: nothing to interrupt
    // Strictly above: with onBoardingLevel 2, level 3 is the first that can show one.
    if (currentAdConfig_.onBoardingLevel < levels->CurrentLevel() &&
        PublisherSdk::InterstitialReady())
        PublisherSdk::PlayInterstitial(std::move(callback), false);
}

}  // namespace pp
