#include "gameplay/ReworkedEndLevelStencil.h"

#include <string>

#include "gameplay/BonusPlayerMask.h"
#include "gameplay/LabelText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {

void ReworkedEndLevelStencil::Awake() {
    // The outline halves take their own material now, as the row is laid out, rather than at
    // the first status the pass test gives the gate in the middle of the run.
    for (MeshRenderer* half : {characterLeftGateRenderer.get(), characterRightGateRenderer.get()})
        if (half) half->material();
}

void ReworkedEndLevelStencil::SetMultiplier(int val) {
    if (multiplier) multiplier->text = "x" + std::to_string(val);
}

void ReworkedEndLevelStencil::Collided() {
    if (multiplier) multiplier->gameObject()->SetActive(false);
    if (playerMask) playerMask->SetActive(false);
    BonusStencil::Collided();
}

void ReworkedEndLevelStencil::SetGateStatus(bool playerWillCollide) {
    if (!characterLeftGateRenderer || !characterRightGateRenderer) return;
    const Color c = playerWillCollide ? colorWillPass : colorWillCollide;
    characterLeftGateRenderer->material().SetColor("_OutlineColor", c);
    characterRightGateRenderer->material().SetColor("_OutlineColor", c);
}

float ReworkedEndLevelStencil::GetHoleAnimationPosition() const {
    return bonusPlayerMask ? bonusPlayerMask->animationProgression : 0.0f;
}

}  // namespace pp
