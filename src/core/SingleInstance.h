#pragma once
// The one live instance of a component class in the scene, found on first use and cached through
// a weak handle: once the scene that held it is gone, the next call looks it up again. It never
// creates an instance. A scene holding two instances is reported once, as a warning.

#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {

template <class T>
class SingleInstance {
  public:
    static T* Get() {
        if (T* cached = cache_.Get()) return cached;
        if (!Engine::HasCurrent()) return nullptr;
        auto all = FindObjectsOfType<T>(true);
        if (all.empty()) return nullptr;
        if (all.size() > 1)
            Log::Warning("Scene holds {} instances of {}; using the first", all.size(),
                         typeid(T).name());
        cache_ = all.front();
        return all.front();
    }

  private:
    static inline Handle<T> cache_;
};

}  // namespace pp
