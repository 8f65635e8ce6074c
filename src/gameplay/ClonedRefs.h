#pragma once
// References a component holds into its own object's tree (a child's renderer, a label), carried
// over to a clone: the copy constructor notes where each pointed in the original, Awake points
// them at the clone's own counterparts, in the same order.

#include <cstddef>
#include <vector>

#include "gameplay/TransformPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace pp {

class ClonedRefs {
  public:
    // In a copy constructor, once per reference.
    void Keep(const Component& original, const Transform* target) {
        LocalTransformRef ref;
        ref.target = const_cast<Transform*>(target);
        refs_.push_back(
            original.gameObject() ? LocalTransformRef::CopyFrom(ref, original.transform()) : ref);
    }
    void Keep(const Component& original, const GameObject* target) {
        Keep(original, target ? &target->transform() : nullptr);
    }
    template <class T>
    void KeepComponent(const Component& original, const T* target) {
        Keep(original, target ? &target->transform() : nullptr);
    }

    bool pending() const { return !refs_.empty(); }
    // In Awake, in the order kept.
    void Begin(const Transform& root) {
        root_ = &root;
        next_ = 0;
    }
    Transform* NextTransform() {
        if (next_ >= refs_.size()) return nullptr;
        LocalTransformRef& ref = refs_[next_++];
        ref.Resolve(*root_);
        return ref.target;
    }
    GameObject* NextObject() {
        Transform* t = NextTransform();
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    T* NextComponent() {
        GameObject* go = NextObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Clear() { refs_.clear(); }

  private:
    std::vector<LocalTransformRef> refs_;
    const Transform* root_ = nullptr;
    size_t next_ = 0;
};

}  // namespace pp
