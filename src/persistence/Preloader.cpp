#include "persistence/Preloader.h"

#include "persistence/QualityManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"

namespace pp {

void Preloader::Awake() {
    Engine::Current().DontDestroyOnLoad(gameObject());
    // An SDK already up answers inside this call: the load is then asked for at once, and
    // still starts at the end of this frame, after the rating in Start.
    live_.sdkListener = PublisherSdk::AddInitFinishedListener([this] {
        live_.sdkListener = 0;
        OnBrimLoaded();
    });
}

void Preloader::Start() {
    AutoUpdateQualtity();
    StartRoutine(Routine().WaitRealtime(static_cast<float>(m_BrimLoading) / 1000.0f).Then([this] {
        if (!BrimIsLoaded) {
            Log::Info("The publisher SDK did not report within {} ms: loading", m_BrimLoading);
            OnBrimLoaded();
        }
    }));
}

void Preloader::AutoUpdateQualtity() {
    const DeviceQuality tier = QualityManager::GetQualityLevel();
    if (applyQuality) QualityManager::Apply(tier);
}

void Preloader::OnBrimLoaded() {
    if (BrimIsLoaded) return;
    BrimIsLoaded = true;
    if (live_.sdkListener) {
        PublisherSdk::RemoveInitFinishedListener(live_.sdkListener);
        live_.sdkListener = 0;
    }
    if (!ABTestManager::IsInitialized()) ABTestManager::Initialize();
    // The scene is built on the main thread across the next frames (there is no loading
    // priority to raise): the loading screen keeps drawing meanwhile.
    Engine::Current().LoadSceneAsync(mainScene, [this] { SceneLoaded(); });
}

void Preloader::SceneLoaded() {
    live_.ready = true;
    OnSceneReady.Raise(SceneLoadOperation{mainScene, true});
}

void Preloader::OnDestroy() {
    if (live_.sdkListener) PublisherSdk::RemoveInitFinishedListener(live_.sdkListener);
    live_.sdkListener = 0;
}

}  // namespace pp
