#pragma once
// What one live instance of a component gathers as it runs (the objects it looked up, its
// subscriptions, a native handle the backend made for it, its counters): a clone made by
// Instantiate does not take it over but starts from the declared defaults, as the original once
// did. Either a struct of such members with their default values (or one container), reached
// as its own members, or a pointer, which a clone starts as null.

#include <utility>

namespace pp {

template <class T>
struct PerInstance : T {
    PerInstance() = default;
    PerInstance(const PerInstance&) : T() {}
    PerInstance& operator=(const PerInstance&) = delete;
    PerInstance(PerInstance&&) = default;
    PerInstance& operator=(PerInstance&&) = default;
    using T::operator=;
};

template <class T>
class PerInstance<T*> {
  public:
    PerInstance() = default;
    PerInstance(const PerInstance&) {}
    PerInstance& operator=(const PerInstance&) = delete;
    PerInstance& operator=(T* p) {
        ptr_ = p;
        return *this;
    }

    operator T*() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }

  private:
    T* ptr_ = nullptr;
};

}  // namespace pp
