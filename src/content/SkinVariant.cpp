/*
 * Dresses a character by switching parts of it on and off: Apply sets the model's own headwear,
 * outfit and body material as well as this skin's pieces, while OnDisable withdraws just the
 * pieces. So when a skin is enabled before the default one is disabled, that later disable has no
 * pieces to hide and leaves the new look intact. Both go through Resolve, which looks the objects
 * up once.
 */
#include "content/SkinVariant.h"

#include "content/CharacterRig.h"
#include "content/OutfitVariant.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {
void SkinVariant::Resolve() {
    if (live_.resolved) return;
    Transform* root = transform().parent();
    Transform* character = root ? root->parent() : nullptr;
    // Not yet under a character: resolved stays false, so the next call tries again.
    if (!character) return;
    // From here the lookup is final: names added to pieceNames later are not searched for.
    live_.resolved = true;
    for (const std::string& name : pieceNames)
        if (Transform* t = character->FindInDescendants(name))
            live_.pieces.emplace_back(t->gameObject());
    if (Transform* head = character->FindInDescendants("Head"))
        for (const char* holder : {"Hair", "Accessories"})
            if (Transform* t = head->Find(holder)) live_.ownHeadwear.emplace_back(t->gameObject());
    for (Transform* child : character->children())
        if (auto* outfit = child->gameObject()->GetComponent<OutfitVariant>())
            live_.ownOutfit.emplace_back(outfit);
    for (const std::string& bone : RigBoneNames())
        if (Transform* t = character->FindInDescendants(bone))
            if (auto* renderer = t->gameObject()->GetComponent<MeshRenderer>())
                live_.body.emplace_back(renderer);
}

void SkinVariant::ShowPieces(bool shown) {
    for (const Handle<GameObject>& h : live_.pieces)
        if (GameObject* piece = h.Get()) piece->SetActive(shown);
}

void SkinVariant::Apply() {
    Resolve();
    for (const Handle<GameObject>& h : live_.ownHeadwear)
        if (GameObject* holder = h.Get()) holder->SetActive(wearsOwnOutfit);
    for (const Handle<OutfitVariant>& h : live_.ownOutfit) {
        OutfitVariant* outfit = h.Get();
        if (!outfit) continue;
        if (wearsOwnOutfit)
            outfit->Sync();
        else
            outfit->HidePieces();
    }
    if (bodyMaterial)
        for (const Handle<MeshRenderer>& h : live_.body)
            if (MeshRenderer* renderer = h.Get()) renderer->SetSharedMaterial(bodyMaterial);
    ShowPieces(true);
}

void SkinVariant::OnDisable() {
    // Only a variant switched off itself takes its pieces away; a hidden character keeps them.
    if (gameObject()->activeSelf()) return;
    // A variant may be switched off before it was ever applied.
    Resolve();
    ShowPieces(false);
}

}  // namespace pp
