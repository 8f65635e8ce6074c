#include "content/CameraBuilder.h"

#include "game/GameManager.h"
#include "gameplay/DebrisCulling.h"
#include "gameplay/GameCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace pp {

GameObject* BuildGameCamera(Engine& engine, GameManager& hub) {
    GameObject* object = engine.CreateGameObject("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->farClip = 150.0f;
    // Seen wherever no sky is set: the soft pink of the Home evening.
    camera->background = Color{0.97f, 0.84f, 0.84f, 1};
    object->AddComponent<GameCamera>();
    object->AddComponent<DebrisCulling>();
    hub.camera = camera;
    return object;
}

}  // namespace pp
