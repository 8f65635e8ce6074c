#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components in the order
// added. Live objects belong to the running scene; prototype objects (prefabs) are kept out of
// the frame loop and only serve as sources for Instantiate.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace pp {

class Engine;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; always false for prototypes.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // A prototype (prefab) object: never awoken, never updated; cloned by Instantiate.
    bool isPrototype() const { return prototype_; }
    // Set on a prototype's part that is switched off in most clones (one of a wall's decor
    // groups): while it is inactive, Instantiate leaves it out of the copy, and references
    // into it read as null in the copy.
    bool leftOutOfClonesWhileHidden() const { return leftOutWhileHidden_; }
    // Being destroyed (its components' OnDisable and OnDestroy are running) or gone.
    bool beingDestroyed() const { return destroyed_; }
    void SetLeftOutOfClonesWhileHidden(bool leftOut) { leftOutWhileHidden_ = leftOut; }

    // Adds a component. On a live active object outside a scene build or an Instantiate batch,
    // Awake and OnEnable run before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Calls f(T*) for each, in order, without gathering a list: for what runs in a frame. By
    // index, as f may add components (those it adds are visited too).
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroyed_)
                f(t);
    }
    // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrPrototype()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Engine& engine() const { return *engine_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    GameObject(Engine* engine, std::string name, bool prototype);
    void Attach(std::unique_ptr<Component> component);
    bool activeInHierarchyOrPrototype() const { return prototype_ || activeInHierarchy(); }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchyOrPrototype()) return;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool prototype_ = false;
    bool dontDestroyOnLoad_ = false;
    bool leftOutWhileHidden_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    size_t slot_ = 0;  // index in the engine's creation-ordered object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace pp
