#pragma once
// The remote configuration records in force for the whole run. Every other part of the game
// reads the switches straight from here; tests may set them directly.

#include "platform/scene/Event.h"
#include "services/RemoteAdsData.h"
#include "services/RemoteCameraConfig.h"
#include "services/RemoteConfigsAb.h"

namespace pp {

class ABTestManager {
  public:
    static inline Event<> OnRemoteLoaded;
    static inline RemoteAdsData currentAdsConfig{};
    static inline RemoteConfigsAb remoteAb{};
    static inline RemoteCameraConfig cameraConfig{};

    // Once, after the SDK has initialised: takes the remote records when there is a remote
    // configuration (then raises OnRemoteLoaded), and always hands the ad pacing to the SDK.
    static void Initialize();
    // Initialize has run (once per run: the preloader or the first scene build starts it).
    static bool IsInitialized() { return initialized_; }

    // Back to the constructor defaults and no subscribers (tests).
    static void Reset();

  private:
    static inline bool initialized_ = false;
    static void InitRemote();
    static void UpdateAds();
};

}  // namespace pp
