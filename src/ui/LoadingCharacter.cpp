#include "ui/LoadingCharacter.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/math/Math.h"
#include "platform/scene/Transform.h"

namespace pp {

void LoadingCharacter::LateUpdate() {
    if (!animator) return;  // an idle figure: nothing drives it
    const float t = animator->GetFloat("flipTime") * turns;
    const float turn = t - std::floor(t);
    // The interface draws no rotation: the flip turns the figure about its upright axis, seen
    // as its width going through zero and back.
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    Vec3 scale = transform().localScale();
    scale.x = std::cos(kTau * turn);
    transform().SetLocalScale(scale);
    Vec3 p = transform().localPosition();
    p.y = restY - hopHeight * std::sin(std::numbers::pi_v<float> * turn);
    transform().SetLocalPosition(p);
}

}  // namespace pp
