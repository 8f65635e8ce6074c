/*
 * Holds the parts of a scene node that need the engine: changes to its active flag and newly
 * attached components are recorded here first, then reported to the engine.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"

namespace pp {

GameObject::GameObject(Engine* engine, std::string name, bool prototype)
    : Object(std::move(name)), engine_(engine), prototype_(prototype) {}

// The engine unlinks the hierarchy before freeing; nothing here may touch parent or children.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer {} is out of range on \"{}\"", layer, name());
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go->prototype_ || !go->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, since the engine needs the old state. Under an
    // inactive parent it is false both before and after.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (!destroyed_) engine_->OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (c->name().empty()) c->SetName(name());
    // Stored before the engine is told, because Awake may run inside that call and look up
    // components on this object.
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(c);
}

}  // namespace pp
