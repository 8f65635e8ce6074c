#pragma once
// Weak reference to an engine object: reads as absent once the object has been destroyed.
// This is what single-instance accessors and caches hold instead of raw pointers.

#include "platform/scene/Object.h"

namespace pp {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}

    // The object, or nullptr when it is gone (or the handle was never set).
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

}  // namespace pp
