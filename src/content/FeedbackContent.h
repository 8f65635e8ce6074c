#pragma once
// What a run shows back to the player: the success burst and the glow of a perfect passage, the
// win confetti, the fever's speed lines, sparks on the character and the blast of a smashed
// wall, the perfect and fever texts, and the camera holder. Wires them into the hub, the fever
// manager, the stencil handler and the player.

namespace pp {

class Engine;
class GameManager;
class GameObject;
class StencilHandler;
class Transform;

void BuildRunFeedback(Engine& engine, GameManager& hub, StencilHandler& handler, GameObject* player,
                      Transform* ui);

}  // namespace pp
