#include "gameplay/StencilPassedGlowStrategy.h"

#include "core/Hub.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Stencil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"

namespace pp {

void StencilPassedGlowStrategy::stencilPassed(GameObject* stencil) {
    if (!stencil || !stencil->GetComponent<Stencil>()) return;
    IGameManager* gm = Hub();
    if (!gm || !gm->successfulStencilPassedGlowMaterial) {
        Log::Error("StencilPassedGlowStrategy: the hub has no glow material");
        return;
    }
    Engine& engine = gameObject()->engine();
    const Transform& wall = stencil->transform();
    const Vec3 at = wall.localPosition();

    GameObject* root = engine.CreateGameObject("StencilGlow", wall.parent());
    // Kept asleep until the copy is stripped: a copy of the front wall would wake on the
    // pass test's layer with the wall's collider, right in front of the character.
    root->SetActive(false);
    root->transform().SetLocalPosition({at.x, -PivotDepth, at.z});
    GameObject* copy = engine.Instantiate(*stencil, &root->transform());
    copy->transform().SetLocalPosition({0, PivotDepth, 0});
    copy->transform().SetLocalScale(wall.localScale());
    copy->SetLayer(kWallsLayer);
    for (Collider* collider : copy->GetComponentsInChildren<Collider>(true))
        collider->SetEnabled(false);
    for (Rigidbody* body : copy->GetComponentsInChildren<Rigidbody>(true))
        body->SetEnabled(false);

    const MaterialRef& glow = gm->successfulStencilPassedGlowMaterial;
    Color c = glow->color();
    c.a = StartAlpha;
    glow->SetColor(c);
    for (MeshRenderer* renderer : copy->GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetSharedMaterial(glow);
    root->SetActive(true);

    Tweens::Scale(root->transform(), Vec3{EndScale, EndScale, 1}, AnimationDuration)
        .OnComplete([root] { root->engine().Destroy(root); });
    // Overlapping glows share the material, so each fade takes its share off the one alpha.
    MaterialRef fading = glow;
    StartRoutine(Routine().During(AnimationDuration, [fading](float) {
        Color now = fading->color();
        now.a -= 2 * Time::deltaTime();
        fading->SetColor(now);
    }));

    if (Camera* camera = gm->camera.Get()) {
        // A shake starts from where the camera is: one still running is first brought home,
        // or two close passages would leave the camera tilted.
        Tweens::Kill(camera->gameObject(), true);
        Tweens::ShakeRotation(camera->transform(), ShakeDuration,
                              Vec3{ShakeDegrees, ShakeDegrees, ShakeDegrees}, 10, 90, true);
    }
}

}  // namespace pp
