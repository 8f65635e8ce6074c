#pragma once
// The end of the demo run: the level is won when the player's object crosses it.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;

class DemoFinishLine : public Cloneable<DemoFinishLine> {
  public:
    // Called with the object whose collider entered the trigger; only the "Player" tag counts.
    void OnObjectEntered(const GameObject* other);
    void OnTriggerEnter(Collider* other) override;

  private:
};

}  // namespace pp
