#pragma once
// Runs the start-up sequence on the loading scene's root object (which survives the scene
// loads): it rates the device and applies the tier, gives the publisher SDK up to
// m_BrimLoading ms to finish its initialisation, then starts the remote configuration and loads
// the main scene behind the loading screen. Whichever of the SDK's notification and the
// timeout comes first starts the load, once.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/PerInstance.h"

namespace pp {

// A finished scene load, as OnSceneReady hands it on.
struct SceneLoadOperation {
    std::string scene;
    bool isDone = false;
};

class Preloader : public Cloneable<Preloader> {
  public:
    static constexpr int m_BrimLoading = 1000;  // ms to wait for the SDK before loading anyway

    Event<const SceneLoadOperation&> OnSceneReady;
    bool BrimIsLoaded = false;
    // The scene loaded behind the loading screen (the build's second scene).
    std::string mainScene = "MainScene";
    // Whether the rated tier is applied. Headless runs rate the device (and log it) but keep
    // the game's own step and rate, so their results do not depend on the machine.
    bool applyQuality = true;

    // Starts the main scene load: the SDK's initialisation-finished handler, and the timeout's.
    void OnBrimLoaded();
    // Rates the device and, with applyQuality, applies the tier.
    void AutoUpdateQualtity();
    bool sceneReady() const { return live_.ready; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SceneLoaded();
    struct Live {
        uint64_t sdkListener = 0;
        bool ready = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
