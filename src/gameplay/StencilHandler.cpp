#include "gameplay/StencilHandler.h"

#include "core/Level.h"
#include "gameplay/CharacterProjection.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Stencil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {

StencilHandler::StencilHandler(const StencilHandler& other)
    : Cloneable(other),
      singleActorFailOffset(other.singleActorFailOffset),
      doubleActorFailOffset(other.doubleActorFailOffset),
      feverBlast(other.feverBlast),
      failOffset(other.failOffset),
      characterProjection(other.characterProjection),
      staticCharacterProjection(other.staticCharacterProjection),
      stencilsGap(other.stencilsGap) {
    // The row, the counters and the subscribers belong to the original; the copy starts empty
    // and remembers its own position when it wakes.
}

void StencilHandler::Awake() {
    _transform = &transform();
    initialPosition = _transform->position();
    totalStencilsPassed = 0;
}

Level* StencilHandler::GetLevel() {
    if (!m_Level) m_Level = Level::Instance();
    return m_Level.Get();
}

void StencilHandler::SetFailOffset(bool doubleActors) {
    failOffset = doubleActors ? doubleActorFailOffset : singleActorFailOffset;
}

void StencilHandler::Prepare() {
    if (staticCharacterProjection) staticCharacterProjection->gameObject()->SetActive(false);
    if (characterProjection) characterProjection->gameObject()->SetActive(true);

    Level* level = GetLevel();
    if (!level) {
        Log::Error("StencilHandler.Prepare: no Level in the scene");
        return;
    }
    if (level->stencils.empty()) return;

    if (!_transform) _transform = &transform();
    _transform->SetPosition(initialPosition);

    Engine& engine = gameObject()->engine();
    const float gap = stencilsGap * level->defaultGapMultiply;
    float z = 0;
    for (size_t i = 0; i < level->stencils.size(); ++i) {
        Stencil* stencilTemplate = level->stencils[i];
        if (!stencilTemplate) {
            // Instantiating nothing would crash; the rest of the row is still playable.
            Log::Error("StencilHandler.Prepare: wall {} of the level is missing; skipped", i);
            continue;
        }
        GameObject* wall = engine.Instantiate(*stencilTemplate->gameObject(), _transform);
        wall->transform().SetLocalPositionAndRotation({0, 0, z}, Quat::Identity());
        wall->SetLayer(kWallsLayer);
        _stencils.push_back(wall);
        z += gap;
    }
    if (_stencils.empty()) return;

    // The end-of-level gates and the chest behind them join the row in a later step.

    _stencils.front()->SetLayer(kStencilLayer);
    OnStencilsSpawned.Raise();
}

void StencilHandler::SetStatus(const Collisions& collisions) {
    Level* level = GetLevel();
    if (level && level->playingEndLevel) {
        _currentlyOk = collisions.collided;  // inside the gate's window
        _collideWithHittable = false;
        _hittables = {};
    } else {
        _currentlyOk = !collisions.collided;
        _collideWithHittable = collisions.collidedWithHittable;
        _hittables = collisions.dropableObjects;
    }
    if (characterProjection) characterProjection->ResetState();
}

}  // namespace pp
