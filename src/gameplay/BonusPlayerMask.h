#pragma once
// The silhouette on a gate: one or two characters frozen at a random point of the level's move.
// Consecutive gates (across levels too) show poses at least about 0.1 apart.

#include <functional>
#include <memory>

#include "core/PlayerMode.h"
#include "gameplay/GateSilhouetteCache.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class BonusPlayerMask : public Cloneable<BonusPlayerMask> {
  public:
    // The pose value of the last gate made in this program run.
    static inline float latestRandomProgress = 0;
    // The millisecond part (0..999) of the wall clock, reseeding the draw so gate poses vary
    // between plays. Replaceable so tests and benchmarks can pin it.
    static inline std::function<int()> millisecondClock;
    static int ClockMillisecond();

    ObjectPtr<Animator> c1Animator;
    ObjectPtr<Animator> c2Animator;  // the second character of a two-character move
    float animationProgression = 0;
    int flipTime = Animator::StringToHash("flipTime");

    // Sets the pose value and freezes both silhouettes at it.
    void SetAnimationProgression(float x);
    // On the gate template, before a level's gates are made from it: the second character
    // is shown for a two-character move only, and a hidden one is not copied into the gates.
    void DressTemplateFor(PlayerMode mode);

    // The redraw rule: a value whose whole percent lies in L .. H−1 around `previous` is drawn
    // again (L, H: 100 × (previous ∓ 0.1), halves to the even neighbour).
    static bool TooCloseToPrevious(float value, float previous);

  protected:
    void Awake() override;

  private:
    void ApplyPose();
    PlayerMode mode_ = PlayerMode::Simple_flip;  // the level's, taken when the gate wakes
    // Made with the template, shared by its clones.
    std::shared_ptr<GateSilhouetteCache> silhouettes_ = std::make_shared<GateSilhouetteCache>();
};

}  // namespace pp
