#pragma once
// An Event member for components: copying the component (prefab instantiation) gives the copy
// an empty subscriber list, since subscriptions belong to the original object.

#include "platform/scene/Event.h"

namespace pp {

template <class... Args>
class ComponentEvent : public Event<Args...> {
  public:
    ComponentEvent() = default;
    ComponentEvent(const ComponentEvent&) : Event<Args...>() {}
    ComponentEvent& operator=(const ComponentEvent&) { return *this; }
};

}  // namespace pp
