/*
 * Creates the silhouette object under the handler and links its two components. Both hold the same
 * material, so a colour the projection sets on it tints what the silhouette draws. The state is
 * reset once material and colours are in place, and only then does the handler get the projection.
 */
#include "content/ProjectionBuilder.h"

#include <memory>

#include "gameplay/CharacterProjection.h"
#include "gameplay/FlatSilhouette.h"
#include "gameplay/StencilHandler.h"
#include "platform/scene/Engine.h"

namespace pp {

CharacterProjection* BuildCharacterProjection(Engine& engine, StencilHandler& handler,
                                              Transform& body) {
    GameObject* go = engine.CreateGameObject("CharacterProjection", &handler.transform());
    go->transform().SetLocalPosition({0, 0, -ProjectionLook::kInFrontOfWall});
    auto material = std::make_shared<Material>("CharacterProjection");
    auto* silhouette = go->AddComponent<FlatSilhouette>();
    silhouette->source = &body;
    silhouette->material = material;
    auto* projection = go->AddComponent<CharacterProjection>();
    projection->imageMaterial = material;
    projection->_defaultColor = ProjectionLook::kNeutral;
    projection->_nonCollidedColor = ProjectionLook::kFits;
    projection->_collidedColor = ProjectionLook::kHits;
    projection->ResetState();
    handler.characterProjection = projection;
    return projection;
}

}  // namespace pp
