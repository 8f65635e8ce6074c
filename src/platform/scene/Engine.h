#pragma once
// The scene engine: owns every game object and prototype, runs the frame, loads scenes by name,
// defers destruction to the end of the frame and schedules timed routines.
//
// One Engine::Frame, in order:
//   Input hooks → fixed steps while the accumulated scaled time allows (pending Starts,
//   FixedUpdate, PhysicsStep hooks) → pending Starts → Update → routines resumed → Tweens hooks →
//   LateUpdate → Render hooks → end-of-frame routines → delayed destroys that came due →
//   deferred destroys → pending scene load.
// Calls run in creation order of the components.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Time.h"

namespace pp {

class CloneSession;
class Engine;
using SceneBuilder = std::function<void(Engine&)>;

enum class FrameStage { Input, PhysicsStep, Tweens, Render, EndOfFrame };
using StageHook =
    std::function<void(float dt)>;  // PhysicsStep gets the fixed step, others deltaTime
using HookToken = uint64_t;

class Engine {
  public:
    Engine();
    ~Engine();  // destroys every object (OnDisable/OnDestroy run) and prototype
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine. Exactly one exists at a time (tests make their own).
    static Engine& Current();
    static bool HasCurrent();

    // --- objects ---
    // A new live object (a root, or a child of `parent`). Under a prototype parent it becomes
    // part of that prototype.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new prototype root: a prefab that content code fills and Instantiate clones. Prototypes
    // survive scene loads and are never awoken or updated.
    GameObject* CreatePrototype(std::string name);
    // Deep clone of `original` (a prototype or a live object) under `parent`, keeping the
    // original's local position, rotation and scale. The whole clone exists before any of its
    // Awakes run. A prototype's clone is live and carries the prototype's current state.
    // Names are kept as they are (no suffix): content code finds parts of a clone by name.
    // Under a prototype parent the clone becomes part of that prototype.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Same, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Same, with `prepare` run on the copy before any of its Awakes: what it switches off
    // never wakes.
    GameObject* Instantiate(const GameObject& original, Transform* parent,
                            const std::function<void(GameObject&)>& prepare);
    // While an Instantiate or a scene build wakes its objects, `then` runs for `component`
    // once they have all woken (if the component is still there); at once otherwise. A
    // facility gathers there what each new part would otherwise make it redo.
    void AfterWaking(Component* component, void (*then)(Component*));
    // Frees the object (with its children) or the component at the end of the frame, or after
    // `delaySeconds` of game time. Handles read absent from then on.
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyPrototype(GameObject* prototype);  // immediately; no clone is affected
    // The root of `object` survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // The first live active object by name (roots and children, creation order).
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && Findable(c, includeInactive))
                if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && Findable(c, includeInactive))
                if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Live active objects of several types in one pass, into the caller's lists (the renderer's
    // look-up every frame: one walk over the components instead of one per type, and no list
    // made anew).
    template <class... T>
    void FindObjectsOfTypes(std::vector<T*>&... out) const {
        (out.clear(), ...);
        for (Component* c : components_)
            if (c && Findable(c, false)) (AppendIfOfType(c, out), ...);
    }
    // Live root objects in creation order.
    std::vector<GameObject*> Roots() const;
    size_t liveObjectCount() const;

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // At the end of this frame: destroy every object not kept by DontDestroyOnLoad, then build
    // the scene. Its Starts run in the next frame.
    void LoadScene(const std::string& name);
    // Tears the old scene down at the end of this frame, builds the new one at the end of the
    // next frame and then calls `done`.
    void LoadSceneAsync(const std::string& name, std::function<void()> done = {});
    // Unloads and builds right away (start-up and tests; never from inside a frame).
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool isLoadingScene() const;

    // --- frame ---
    // Advances the clock by `unscaledDt` seconds and runs one frame.
    void Frame(float unscaledDt);
    // Runs `frames` frames of 1/fps seconds each (headless drivers and tests).
    void RunFrames(int frames, float fps = 60.0f);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    HookToken AddHook(FrameStage stage, StageHook hook);
    void RemoveHook(HookToken token);

    // --- routines (Component::StartRoutine forwards here) ---
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t runningRoutineCount() const;

  private:
    template <class T>
    static void AppendIfOfType(Component* c, std::vector<T*>& out) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }

    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct Impl;

    bool Findable(const Component* c, bool includeInactive) const;

    // Called by GameObject/Component.
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component* c);
    GameObject* NewObject(std::string name, bool prototype);

    // Internals (Engine.cpp).
    struct RoutineState;
    void Link(GameObject* child, Transform* parent);
    GameObject* CloneTree(const GameObject& src, Transform* parent, bool prototype,
                          CloneSession& session);
    GameObject* InstantiateAt(const GameObject& original, Transform* parent, const Vec3* pos,
                              const Quat* rot,
                              const std::function<void(GameObject&)>* prepare = nullptr);
    void BeginBatch();
    void EndBatch();
    void QueueStart(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void TearDown(Component* c);
    void FreeComponentSlot(Component* c);
    void DestroyComponentNow(Component* c);
    void DestroyNow(GameObject* root);
    void FlushDestroys();
    void Compact();
    void UnloadScene();
    void BuildScene(const std::string& name);
    void RunPendingLoad();
    template <class F>
    void Pass(int stage, F&& call);
    void CompactStage(int stage);
    void RunPendingStarts();
    void RunHooks(FrameStage stage, float dt);
    void Advance(RoutineState* r);
    void ResumeRoutines(bool endOfFrame);

    std::unique_ptr<Impl> impl_;
    std::vector<Component*> components_;  // live components in creation order (null = freed)
    TimeState time_;
    std::string activeScene_;
};

// Short forms on the current engine, for game code.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent = nullptr) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object* object, float delaySeconds = 0) {
    Engine::Current().Destroy(object, delaySeconds);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace pp
