/*
 * Two events steer the loading screen. The arrival of the remote settings picks a background and
 * may start the bar's slow creep; the main scene's readiness then starts the final fill or removes
 * the screen at once. Bar updates are passed on to the character's animator, and both routes end
 * in RemovePreloadScreen, which destroys this object.
 */
#include "ui/DynamiqueLoader.h"

#include "persistence/Preloader.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Ease.h"
#include "services/ABTestManager.h"
#include "ui/LoadingBar.h"

namespace pp {

float FakeLoadingEaseInOut(float t) {
    return EaseValue(Ease::InOutQuad, t);
}

void DynamiqueLoader::Awake() {
    // Both stay hidden until the remote settings arrive, so the wrong background never flashes up
    // first.
    if (m_ControlBg) m_ControlBg->SetActive(false);
    if (m_DynamicBg) m_DynamicBg->SetActive(false);
    ABTestManager::OnRemoteLoaded.Add(this, [this] { OnRemoteLoaded(); });
    if (m_LoadingBar)
        m_LoadingBar->OnUpdateLoadingBar.Add(this, [this](float v) { UpdateAnimation(v); });
    else
        Log::Error("DynamiqueLoader '{}': no loading bar", gameObject()->name());
    live_.preloader = GetComponent<Preloader>();
    if (live_.preloader)
        live_.sceneReadyToken = live_.preloader->OnSceneReady.Add(
            this, [this](const SceneLoadOperation& op) { OnSceneReady(op); });
    else
        Log::Error("DynamiqueLoader '{}': no preloader beside it", gameObject()->name());
}

void DynamiqueLoader::OnRemoteLoaded() {
    m_UseDynamicLoader = ABTestManager::remoteAb.DynamicLoading;
    if (m_ControlBg) m_ControlBg->SetActive(!m_UseDynamicLoader);
    if (m_DynamicBg) m_DynamicBg->SetActive(m_UseDynamicLoader);
    if (m_UseDynamicLoader && m_LoadingBar)
        m_LoadingBar->SetProgressAnim(kCreepTarget, kCreepSeconds);
}

void DynamiqueLoader::OnSceneReady(const SceneLoadOperation&) {
    // Also taken when the scene is ready before the remote settings, while the switch still holds
    // its initial value. Without a bar, no fill could end and call the removal.
    if (!m_UseDynamicLoader || !m_LoadingBar) {
        RemovePreloadScreen();
        return;
    }
    m_LoadingBar->SetProgressAnim(
        1, m_FakeTime, [this] { RemovePreloadScreen(); }, m_FakeLoadingCurve);
}

void DynamiqueLoader::UpdateAnimation(float progress) {
    if (m_characterAnimator) m_characterAnimator->SetFloat(flipTime, progress);
}

void DynamiqueLoader::RemovePreloadScreen() {
    // Lets only the first call through, so the object is destroyed once.
    if (live_.removing) return;
    live_.removing = true;
    if (live_.preloader && live_.sceneReadyToken)
        live_.preloader->OnSceneReady.Remove(live_.sceneReadyToken);
    live_.sceneReadyToken = 0;
    if (m_LoadingBar) m_LoadingBar->StopProgress();
    Engine::Current().Destroy(gameObject());
}

}  // namespace pp
