/*
 * Keeps outfit pieces that hang on the bones in step with the variant object they belong to.
 * Pieces are looked up by name once, on first use, and held through handles, so a destroyed piece
 * is skipped.
 */
#include "content/OutfitVariant.h"

#include "platform/scene/GameObject.h"

namespace pp {

void OutfitVariant::Awake() {
    Resolve();
}

void OutfitVariant::Resolve() {
    if (live_.resolved || !gameObject()) return;
    Transform* character = transform().parent();
    // Without a parent nothing is marked resolved, so a later call tries again.
    if (!character) return;
    live_.pieces.clear();
    for (const std::string& name : pieceNames)
        if (Transform* t = character->FindInDescendants(name))
            live_.pieces.emplace_back(t->gameObject());
    live_.resolved = true;
}

void OutfitVariant::Sync() {
    Resolve();
    // The variant's own switch counts, so hiding the whole character leaves the pieces as they
    // are.
    const bool shown = gameObject()->activeSelf();
    for (const Handle<GameObject>& h : live_.pieces)
        if (GameObject* piece = h.Get()) piece->SetActive(shown);
}

void OutfitVariant::HidePieces() {
    Resolve();
    for (const Handle<GameObject>& h : live_.pieces)
        if (GameObject* piece = h.Get()) piece->SetActive(false);
}

}  // namespace pp
