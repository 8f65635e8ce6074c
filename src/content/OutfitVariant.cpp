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
    if (resolved_ || !gameObject()) return;
    Transform* character = transform().parent();
    if (!character) return;
    pieces_.clear();
    for (const std::string& name : pieceNames)
        if (Transform* t = FindUnder(*character, name)) pieces_.emplace_back(t->gameObject());
    resolved_ = true;
}

void OutfitVariant::Sync() {
    Resolve();
    const bool shown = gameObject()->activeSelf();
    for (const Handle<GameObject>& h : pieces_)
        if (GameObject* piece = h.Get()) piece->SetActive(shown);
}

}  // namespace pp
