#pragma once
// Decides when the banner, the cross promotion and interstitials are asked for.

#include <functional>

#include "services/RemoteAdsData.h"

namespace pp {

class AdManager {
  public:
    // In every scene, when the hub first runs: banner, cross promotion, consent, ad config.
    static void InitAdsManager();
    // Shows the cross promotion only when asked and the remote configuration allows it.
    static void SetShowCrossPromo(bool show);
    // Plays an interstitial past the onboarding levels when one is ready; otherwise nothing
    // happens and `callback` is not called.
    static void ShowInterstitial(std::function<void()> callback = {});

    static const RemoteAdsData& CurrentAdConfig() { return currentAdConfig_; }
    static void Reset() { currentAdConfig_ = RemoteAdsData{}; }  // tests

  private:
    static inline RemoteAdsData currentAdConfig_{};
};

}  // namespace pp
