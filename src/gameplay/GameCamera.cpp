/*
 * Copies the remote camera configuration onto the transform and Camera in Start, so later
 * configuration changes do not move the rig.
 */
#include "gameplay/GameCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/ABTestManager.h"

namespace pp {

Camera* GameCamera::Camera() {
    // A failed lookup is not remembered; the next call searches again.
    if (!camera_) camera_ = GetComponent<class Camera>();
    return camera_;
}

void GameCamera::Start() {
    const RemoteCameraConfig& c = ABTestManager::cameraConfig;
    transform().SetPosition({c.PositionX, c.PositionY, c.PositionZ});
    transform().SetRotation(Quat::Euler(c.RotationX, c.RotationY, c.RotationZ));
    if (class Camera* camera = Camera()) camera->fieldOfView = c.Fov;
}

}  // namespace pp
