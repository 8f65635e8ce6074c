#include "gameplay/GameCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/ABTestManager.h"

namespace pp {

Camera* GameCamera::Camera() {
    if (!_camera) _camera = GetComponent<class Camera>();
    return _camera;
}

void GameCamera::Start() {
    const RemoteCameraConfig& c = ABTestManager::CameraConfig;
    transform().SetPosition({c.PositionX, c.PositionY, c.PositionZ});
    transform().SetRotation(Quat::Euler(c.RotationX, c.RotationY, c.RotationZ));
    if (class Camera* camera = Camera()) camera->fieldOfView = c.Fov;
}

}  // namespace pp
