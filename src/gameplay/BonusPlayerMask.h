#pragma once
// The silhouette on a gate: one or two characters frozen at a random point of the level's move.
// Consecutive gates (across levels too) show poses at least about 0.1 apart.

#include <functional>
#include <memory>
#include <vector>

#include "core/PlayerMode.h"
#include "gameplay/GateSilhouetteCache.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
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

    // The posing rig: a prototype of the template's, never woken and shared by every gate,
    // posed when a pose is first shown and taken down as the figure's meshes.
    ObjectPtr<Animator> c1Animator;
    ObjectPtr<Animator> c2Animator;  // the second character of a two-character move
    ObjectPtr<Transform> rig;        // the rig's player: the frame the figure is taken in
    // Under this object, one renderer for each material of the rig's bodies.
    std::vector<ObjectPtr<MeshRenderer>> figure;
    float animationProgression = 0;
    int flipTime = Animator::StringToHash("flipTime");

    // Sets the pose value and freezes both silhouettes at it.
    void SetAnimationProgression(float x);

    // The redraw rule: a value whose whole percent lies in L .. H−1 around `previous` is drawn
    // again (L, H: 100 × (previous ∓ 0.1), halves to the even neighbour).
    static bool TooCloseToPrevious(float value, float previous);

  protected:
    void Awake() override;

  private:
    void ApplyPose();
    // Poses the rig at the gate's move and value and takes the figure and outline down.
    bool TakePose(GateSilhouette& out);
    PlayerMode mode_ = PlayerMode::Simple_flip;  // the level's, taken when the gate wakes
    // Made with the template, shared by its clones.
    std::shared_ptr<GateSilhouetteCache> silhouettes_ = std::make_shared<GateSilhouetteCache>();
};

}  // namespace pp
