#pragma once
// Behaviour attached to a game object. The engine calls the life-cycle hooks; game code never does:
//   Awake      once, when the object is first active in the hierarchy (objects built by a scene or
//              an Instantiate get it after the whole batch exists);
//   OnEnable / OnDisable   on every change of "active and enabled";
//   Start      once, before the first FixedUpdate/Update, after every Awake of its batch;
//   FixedUpdate every physics step; Update every frame; LateUpdate after tweens;
//   OnDestroy  when the object or component is freed at the end of a frame; only for components
//              that had their Awake (an object never activated was never created).
// Derive from Cloneable<T> so prefab instantiation can copy the component.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace pp {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    // Behaviour switch: a disabled component gets no Start/Update/FixedUpdate/LateUpdate.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component (see Routine.h).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Deep copy for Instantiate; implemented by Cloneable<T>.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Contact callbacks, raised by the physics backend during the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

  protected:
    Component() = default;
    Component(const Component& other);  // copies state, not the engine's bookkeeping

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine visits a component in these stages only while it uses them: the base versions
    // tell it this one does not, so an override never calls them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;     // OnEnable was called without a matching OnDisable
    bool destroyed_ = false;          // OnDestroy was called
    size_t slot_ = 0;                 // index in the engine's creation-ordered list
    unsigned char unusedStages_ = 0;  // bit per stage whose base version ran
    size_t stageSlots_[3] = {};       // index in the engine's list of each stage
};

template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace pp
