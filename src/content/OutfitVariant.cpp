#include "content/OutfitVariant.h"

#include "platform/scene/GameObject.h"

namespace pp {

namespace {

Transform* FindUnder(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* t = FindUnder(*child, name)) return t;
    }
    return nullptr;
}

}  // namespace

void OutfitVariant::Awake() {
    Resolve();
}

void OutfitVariant::Resolve() {
    if (live_.resolved || !gameObject()) return;
    Transform* character = transform().parent();
    if (!character) return;
    live_.pieces.clear();
    for (const std::string& name : pieceNames)
        if (Transform* t = FindUnder(*character, name)) live_.pieces.emplace_back(t->gameObject());
    live_.resolved = true;
}

void OutfitVariant::Sync() {
    Resolve();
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
