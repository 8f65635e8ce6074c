#include "gameplay/WallPieces.h"

#include <map>

#include "gameplay/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {

int WallPieces::Break() {
    if (broken_) return 0;
    broken_ = true;
    if (!source) {
        Log::Warning("WallPieces on '{}': no recipe, the wall breaks into nothing",
                     gameObject()->name());
        return 0;
    }
    const std::vector<WallPiece>& pieces = source->Pieces();
    for (Collider* collider : gameObject()->GetComponents<Collider>())
        collider->SetEnabled(false);

    Engine& engine = gameObject()->engine();
    int added = 0;
    // Children are copied first: the pieces join the same lists.
    const std::vector<Transform*> groups = transform().children();
    for (Transform* group : groups) {
        if (!group->gameObject()->activeSelf()) continue;
        std::map<std::string, MaterialRef, std::less<>> looks;
        for (const WallPiece& piece : pieces) {
            if (looks.count(piece.from)) continue;
            Transform* part = group->Find(piece.from);
            if (!part || !part->gameObject()->activeSelf()) continue;
            auto* renderer = part->gameObject()->GetComponent<MeshRenderer>();
            looks[piece.from] = renderer ? renderer->sharedMaterial() : nullptr;
            part->gameObject()->SetActive(false);
        }
        for (const WallPiece& piece : pieces) {
            auto look = looks.find(piece.from);
            if (look == looks.end()) continue;
            GameObject* go = engine.CreateGameObject("Piece", group);
            // Off the pass test's layer (a piece flying ahead must not read as the next wall),
            // and through the other pieces (see GameLayers.h).
            go->SetLayer(kDebrisLayer);
            // Placed on its centre, so that it spins about itself once set free.
            go->transform().SetLocalPosition(piece.center);
            go->AddComponent<MeshRenderer>(piece.mesh, look->second);
            auto* box = go->AddComponent<BoxCollider>();
            box->size = piece.size;
            // Now rather than at the next step, where the rebuilt body would drop the push
            // the smash gives it in this one.
            box->RebuildShape();
            auto* body = go->AddComponent<Rigidbody>();
            body->mass = pieceMass;
            body->SetIsKinematic(true);
            ++added;
        }
    }
    return added;
}

}  // namespace pp
