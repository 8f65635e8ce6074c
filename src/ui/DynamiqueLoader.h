#pragma once
// Drives the loading screen beside the preloader: a plain background, or (with the remote
// switch DynamicLoading) an animated one with the progress bar and a character that flips as
// the bar fills. The bar creeps toward a quarter while the main scene loads, fills over
// m_FakeTime once it is ready, and the loading screen then goes.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/Tween.h"

namespace pp {

class Animator;
class GameObject;
class LoadingBar;
class Preloader;
struct SceneLoadOperation;

// The final fill's shape: eases in and out from the bar's fill to full.
float FakeLoadingEaseInOut(float t);

class DynamiqueLoader : public Cloneable<DynamiqueLoader> {
  public:
    static constexpr float kCreepTarget = 0.25f;
    static constexpr float kCreepSeconds = 10;

    std::string flipTime = "flipTime";  // the character animator's float parameter
    ObjectPtr<GameObject> m_ControlBg;
    ObjectPtr<GameObject> m_DynamicBg;
    ObjectPtr<LoadingBar> m_LoadingBar;
    float m_FakeTime = 2;
    TweenCurve m_FakeLoadingCurve = FakeLoadingEaseInOut;
    ObjectPtr<Animator> m_characterAnimator;
    bool m_UseDynamicLoader = false;

    void OnRemoteLoaded();
    void OnSceneReady(const SceneLoadOperation& operation);
    void UpdateAnimation(float progress);
    void RemovePreloadScreen();
    Preloader* preloader() const { return live_.preloader; }

  protected:
    void Awake() override;

  private:
    struct Live {
        Preloader* preloader = nullptr;  // m_Preloader: on this same object
        uint64_t sceneReadyToken = 0;
        bool removing = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
