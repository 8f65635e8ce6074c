#pragma once
// The interface of the run: level label, progression bar and fever gauge. Under the start
// screen it is hidden (that screen names the level itself); it pops in with the first tap and
// stays until the level is reloaded, so the end screens open over it.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Transform;

class RunHud : public Cloneable<RunHud> {
  public:
    ObjectPtr<Transform> popIn;  // the group that pops in when the run starts

    void Show();
    void Hide();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace pp
