#pragma once
// The hook on the chest panel's show: once the show state is left, the level's point goes into
// the chest (and the fill animates from the old value to the new one).

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class Animator;
class Chest;

class ChestStatsController : public Cloneable<ChestStatsController> {
  public:
    ObjectPtr<Animator> animator;  // the chest panel's
    ObjectPtr<Chest> m_Chest;      // taken from the animator's object when the show is entered

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Live {
        bool subscribed = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
