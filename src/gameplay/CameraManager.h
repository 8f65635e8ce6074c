#pragma once
// Holds the scene's static projection camera for whoever needs it; reached through its
// single-instance lookup (SingleInstance<CameraManager>).

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class GameObject;

class CameraManager : public Cloneable<CameraManager> {
  public:
    ObjectPtr<GameObject> staticProjectionCamera;

    GameObject* StaticProjectionCamera() const { return staticProjectionCamera; }
};

}  // namespace pp
