#pragma once
// A pointer to a game object, a transform or a component, kept right across Instantiate: when
// the original pointed into the tree being cloned, the clone's copy points at the clone's own
// counterpart; when it pointed elsewhere (a template, a scene object), the copy points there too.
// The engine does the remapping once the whole tree is copied, so a component that holds its
// references as ObjectPtr needs no copy constructor of its own.
//
// Components derive from Cloneable<T> with the component base first, which is what lets the
// engine find a component by its address; point at a component through its own class (or a base
// along that line), not through a secondary interface.

#include <cstddef>

namespace pp {

namespace clone_detail {
// Notes a pointer that was just copied while Instantiate copies a tree (no-op otherwise).
void NoteCopiedPointer(void** slot);
}  // namespace clone_detail

template <class T>
class ObjectPtr {
  public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(T* target) : ptr_(target) {}
    ObjectPtr(const ObjectPtr& other) : ptr_(other.ptr_) {
        if (ptr_) clone_detail::NoteCopiedPointer(&ptr_);
    }
    ObjectPtr& operator=(const ObjectPtr& other) = default;
    ObjectPtr& operator=(T* target) {
        ptr_ = target;
        return *this;
    }

    T* get() const { return static_cast<T*>(ptr_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

  private:
    // Stored untyped so the engine can remap it without knowing T.
    void* ptr_ = nullptr;
};

}  // namespace pp
