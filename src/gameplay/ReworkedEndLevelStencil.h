#pragma once
// The gate the stencil handler places: a silhouette frozen at a point of the level's move, whose
// outline turns to one colour while the current pose would pass and another while it would not.

#include "gameplay/BonusStencil.h"
#include "platform/math/Math.h"

namespace pp {

class BonusPlayerMask;
class MeshRenderer;

class ReworkedEndLevelStencil : public Cloneable<ReworkedEndLevelStencil, BonusStencil> {
  public:
    ObjectPtr<BonusPlayerMask> bonusPlayerMask;
    ObjectPtr<GameObject> playerMask;
    ObjectPtr<LabelText> multiplier;
    ObjectPtr<MeshRenderer> characterLeftGateRenderer;
    ObjectPtr<MeshRenderer> characterRightGateRenderer;
    Color colorWillPass{0.3f, 1, 0.45f, 1};
    Color colorWillCollide{1, 0.3f, 0.3f, 1};

    // Hides the label and the silhouette, then shatters.
    void Collided() override;
    // Only the gate's own label: "x<val>".
    void SetMultiplier(int val) override;
    // true: the passing colour on both outline halves; false: the colliding one.
    void SetGateStatus(bool playerWillCollide);
    // The slide value the silhouette shows, in [0, 1].
    float GetHoleAnimationPosition() const;

  protected:
    void Awake() override;
};

}  // namespace pp
