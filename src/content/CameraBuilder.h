#pragma once
// The main scene's camera object: a Camera placed by GameCamera, held by the hub.

namespace pp {

class Engine;
class GameManager;
class GameObject;

GameObject* BuildGameCamera(Engine& engine, GameManager& hub);

}  // namespace pp
