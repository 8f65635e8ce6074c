#pragma once
// The common ground of the things the runner crashes through (animated props, piles,
// breakables): the idle particles they show until hit, the burst they launch when hit, the
// cohort switch that decides whether they show at all, and the gems lying on them.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class GameObject;
class ParticleSystem;

class CrashableObstacle : public Cloneable<CrashableObstacle> {
  public:
    ObjectPtr<ParticleSystem> collisionParticles;  // the burst when hit; hidden until then
    ObjectPtr<GameObject> showParticles;           // the idle particles, hidden when hit
    // Shown from the first run on; when false the obstacle hides itself at its first run.
    bool cohortIndependant = false;

    // Shows the burst and hides it again once its emission is over, in real time (a slow motion
    // does not hold it on screen).
    void LaunchParticles();
    // Smashed at least once.
    bool smashed() const { return smashed_; }

  protected:
    void Start() override;

    // The steps the smashed kinds share.
    void HideShowParticles();
    static void MediumHaptic();
    // A spin of whole newton-metres from -200 to 199 on each axis, drawn x, y, z.
    static Vec3 RandomTorque();
    // Raised once per obstacle (the autoplay's count).
    void NoteSmashed();

  private:
    bool smashed_ = false;
};

}  // namespace pp
