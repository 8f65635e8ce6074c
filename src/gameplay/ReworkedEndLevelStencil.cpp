#include "gameplay/ReworkedEndLevelStencil.h"

#include <string>

#include "gameplay/BonusPlayerMask.h"
#include "gameplay/LabelText.h"
#include "platform/render/MeshRenderer.h"

namespace pp {

ReworkedEndLevelStencil::ReworkedEndLevelStencil(const ReworkedEndLevelStencil& o)
    : Cloneable(o),
      bonusPlayerMask(o.bonusPlayerMask),
      playerMask(o.playerMask),
      multiplier(o.multiplier),
      characterLeftGateRenderer(o.characterLeftGateRenderer),
      characterRightGateRenderer(o.characterRightGateRenderer),
      colorWillPass(o.colorWillPass),
      colorWillCollide(o.colorWillCollide) {
    refs_.KeepComponent(o, bonusPlayerMask);
    refs_.Keep(o, playerMask);
    refs_.KeepComponent(o, multiplier);
    refs_.KeepComponent(o, characterLeftGateRenderer);
    refs_.KeepComponent(o, characterRightGateRenderer);
}

void ReworkedEndLevelStencil::Awake() {
    BonusStencil::Awake();
    if (!refs_.pending()) return;
    refs_.Begin(transform());
    bonusPlayerMask = refs_.NextComponent<BonusPlayerMask>();
    playerMask = refs_.NextObject();
    multiplier = refs_.NextComponent<LabelText>();
    characterLeftGateRenderer = refs_.NextComponent<MeshRenderer>();
    characterRightGateRenderer = refs_.NextComponent<MeshRenderer>();
    refs_.Clear();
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
