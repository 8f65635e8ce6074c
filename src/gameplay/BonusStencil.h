#pragma once
// An end-of-level glass gate: a label "xN", decorative circles and a glass pane that shatters into
// pieces when the gate is missed.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class GameObject;
class LabelText;

class BonusStencil : public Cloneable<BonusStencil> {
  public:
    static constexpr float kShardImpulse = 4;
    static constexpr float kShardLifetime = 1;

    GameObject* brokenGlass = nullptr;  // template: a parent of pieces with rigid bodies
    ObjectPtr<GameObject> glass;
    std::vector<ObjectPtr<GameObject>> circles;
    ObjectPtr<LabelText> text;
    ObjectPtr<LabelText> text2;  // optional
    bool alreadyCollide = false;

    // Shatters once: glass and circles hidden, the pieces pushed away from the player.
    virtual void Collided();
    // Both labels read "x<val>"; the circles take the hub's colour for that multiplier.
    virtual void SetMultiplier(int val);

    // The shattered glass while it lies about (null before and after).
    GameObject* BrokenGlassInstance() const;

  private:
    struct Live {
        Handle<GameObject> brokenInstance;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
