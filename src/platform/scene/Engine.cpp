/*
 * Creates, clones, wakes and destroys the objects of a scene. Life-cycle callbacks may themselves
 * create or destroy objects, so the queues hold ids that are looked up again before use, and freed
 * entries become null gaps that Compact closes later. Instantiate copies a whole tree inside a
 * batch, and the end of the outermost batch runs Awake and OnEnable. Destroy only queues an id;
 * FlushDestroys hands what is still there to DestroyNow or DestroyComponentNow, which run
 * OnDisable and OnDestroy before freeing memory. Flags on each component record which callbacks it
 * has had, so Awake and OnDestroy run at most once.
 */
#include "platform/scene/EngineImpl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/CloneSession.h"
#include "platform/scene/Log.h"

namespace pp {

namespace {
// Set by the constructor and cleared last in the destructor, so callbacks that run during shutdown
// still reach this engine through Engine::Current().
Engine* g_current = nullptr;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Life and current engine

Engine::Engine() : impl_(std::make_unique<Impl>()) {
    if (g_current) {
        Log::Error("A second Engine was created while another one is live");
        std::abort();
    }
    g_current = this;
}

Engine::~Engine() {
    Impl& m = *impl_;
    m.pending.reset();
    m.inFrame = false;
    FlushDestroys();
    // Live objects first, with their callbacks; OnDestroy may create or destroy more.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // Ids, since the OnDestroy of one root may free another before its turn; Find then returns
        // null and that root is skipped.
        std::vector<ObjectId> roots;
        for (auto& o : m.objects)
            if (o && !o->prototype_ && !o->destroyed_ && !o->transform_.parent_)
                roots.push_back(o->id());
        if (roots.empty()) break;
        for (ObjectId id : roots)
            if (auto* go = static_cast<GameObject*>(Object::Find(id))) DestroyNow(go);
        FlushDestroys();
    }
    // Left here are the prototypes, whose components never woke and so get no OnDestroy, and
    // whatever live roots the rounds above did not use up.
    for (auto& o : m.objects)
        if (o && !o->destroyed_ && !o->transform_.parent_) DestroyNow(o.get());
    m.routines.clear();
    m.hooks.clear();
    m.objects.clear();
    components_.clear();
    for (auto& list : m.stages)
        list.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("Engine::Current() called with no live engine");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Engine::NewObject(std::string name, bool prototype) {
    Impl& m = *impl_;
    std::unique_ptr<GameObject> go(new GameObject(this, std::move(name), prototype));
    GameObject* raw = go.get();
    // Must equal the index in m.objects, because DestroyNow resets the entry through it; Compact
    // renumbers it when gaps close.
    raw->slot_ = m.objects.size();
    m.objects.push_back(std::move(go));
    if (!prototype) ++m.liveCount;
    return raw;
}

void Engine::Link(GameObject* child, Transform* parent) {
    child->transform_.parent_ = parent;
    parent->children_.push_back(&child->transform_);
}

// Under a parent that is being torn down (from an OnDestroy) the new object goes with it.
GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    bool prototype = parent && parent->gameObject_->prototype_;
    GameObject* go = NewObject(std::move(name), prototype);
    if (parent) Link(go, parent);
    return go;
}

GameObject* Engine::CreatePrototype(std::string name) {
    return NewObject(std::move(name), true);
}

GameObject* Engine::CloneTree(const GameObject& src, Transform* parent, bool prototype,
                              CloneSession& session) {
    // Copy the child list first: cloning an object under itself must not clone the clone.
    std::vector<Transform*> kids = src.transform_.children_;
    GameObject* go = NewObject(src.name(), prototype);
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    // Written straight into the field, so no activation callback starts on a tree that is only
    // half built.
    go->activeSelf_ = src.activeSelf_;
    Transform& t = go->transform_;
    t.localPosition_ = src.transform_.localPosition_;
    t.localRotation_ = src.transform_.localRotation_;
    t.localScale_ = src.transform_.localScale_;
    if (parent) Link(go, parent);
    // The pairs let session.Finish() turn references into the source tree into references into the
    // copy.
    session.Pair(src, *go);
    for (size_t i = 0; i < src.components_.size(); ++i) {
        const Component* c = src.components_[i].get();
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        session.Pair(*c, *copy);
        go->Attach(std::move(copy));
    }
    for (Transform* child : kids) {
        const GameObject& part = *child->gameObject_;
        if (!part.activeSelf_ && part.leftOutWhileHidden_)
            session.LeaveOut(part);
        else
            CloneTree(part, &t, prototype, session);
    }
    return go;
}

GameObject* Engine::InstantiateAt(const GameObject& original, Transform* parent, const Vec3* pos,
                                  const Quat* rot,
                                  const std::function<void(GameObject&)>* prepare) {
    if (original.destroyed_) {
        Log::Error("Instantiate(\"{}\"): the original is destroyed", original.name());
        return nullptr;
    }
    bool prototype = parent && parent->gameObject_->prototype_;
    // Holds the Awakes back until EndBatch, so the steps in between can still remap references,
    // place the root and let prepare switch parts off.
    BeginBatch();
    CloneSession session;
    GameObject* root = CloneTree(original, parent, prototype, session);
    // Before any copy wakes: Awake already sees its references pointing into its own tree.
    session.Finish();
    // World values, so they are applied after CloneTree has linked the root to its parent.
    if (pos) root->transform_.SetPosition(*pos);
    if (rot) root->transform_.SetRotation(*rot);
    if (prepare && *prepare) (*prepare)(*root);
    EndBatch();
    return root;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent,
                                const std::function<void(GameObject&)>& prepare) {
    return InstantiateAt(original, parent, nullptr, nullptr, &prepare);
}

void Engine::AfterWaking(Component* component, void (*then)(Component*)) {
    // Outside a wake-up there is nothing to wait for. During one the id is kept, not the pointer,
    // so EndBatch can drop the call if the component dies first.
    if (!impl_->waking) {
        then(component);
        return;
    }
    impl_->afterWaking.emplace_back(component->id(), then);
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
    return InstantiateAt(original, parent, &position, &rotation);
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyed_) return;
        // The negated test makes a NaN delay count as none. A delayed object is not marked,
        // because it goes on living until it falls due.
        if (!(delaySeconds > 0)) go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed_) return;
    } else {
        Log::Error("Destroy: \"{}\" is not a game object or component", object->name());
        return;
    }
    // The due moment is in game time: a delay of 2 at time 10 falls due at 12, and Frame moves the
    // id to destroyQueue in the first frame that reaches it.
    if (delaySeconds > 0)
        impl_->delayed.push_back({object->id(), time_.time + delaySeconds});
    else
        impl_->destroyQueue.push_back(object->id());
}

void Engine::DestroyPrototype(GameObject* prototype) {
    if (!prototype) return;
    if (!prototype->prototype_) {
        Log::Error("DestroyPrototype(\"{}\"): not a prototype", prototype->name());
        return;
    }
    DestroyNow(prototype);
    // Content building throws away hundreds of scratch prototypes, and compacting the object and
    // component lists after each would walk them whole every time: the next flush of destroys
    // compacts them, or this once half of the objects are gaps.
    const Impl& m = *impl_;
    // With 100 entries, 50 gaps are left alone (100 > 100 is false) and the 51st triggers the
    // compaction.
    if (m.freedObjects * 2 > m.objects.size()) Compact();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform_.root()->gameObject_->dontDestroyOnLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& o : impl_->objects)
        if (o && !o->prototype_ && !o->destroyed_ && o->name() == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : impl_->objects)
        if (o && !o->prototype_ && !o->destroyed_ && o->tag_ == tag && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : impl_->objects)
        if (o && !o->prototype_ && !o->destroyed_ && !o->transform_.parent_) out.push_back(o.get());
    return out;
}

size_t Engine::liveObjectCount() const {
    return impl_->liveCount;
}

bool Engine::Findable(const Component* c, bool includeInactive) const {
    const GameObject* go = c->gameObject_;
    // A component waiting in destroyQueue is still found, since destroyed_ is set only at
    // teardown.
    if (c->destroyed_ || !go || go->prototype_ || go->destroyed_) return false;
    return includeInactive || go->activeInHierarchy();
}

// ---------------------------------------------------------------------------------------------
// Life-cycle notifications

void Engine::BeginBatch() {
    ++impl_->batchDepth;
}

void Engine::EndBatch() {
    Impl& m = *impl_;
    // Only the outermost batch wakes its objects. The depth is back at zero before the first
    // Awake, so an Instantiate made inside an Awake opens a batch of its own and wakes its copy
    // before it returns.
    if (--m.batchDepth > 0) return;
    const bool outer = !m.waking;
    m.waking = true;
    while (!m.batch.empty()) {
        // Moved out, because a nested batch fills and drains m.batch while this list is being
        // walked.
        std::vector<ObjectId> list = std::move(m.batch);
        m.batch.clear();
        for (ObjectId id : list) {
            auto* c = static_cast<Component*>(Object::Find(id));
            if (!c || c->destroyed_ || c->gameObject_->destroyed_) continue;
            // Components of an inactive object are passed over here; ActivateTree wakes them when
            // the object is switched on.
            if (c->gameObject_->activeInHierarchy()) Activate(c);
        }
    }
    // A nested wake-up stops here, so the AfterWaking calls wait until the outermost one has
    // finished.
    if (!outer) return;
    m.waking = false;
    if (m.runningAfterWaking) return;  // a batch begun by one of them: the loop below goes on
    m.runningAfterWaking = true;
    // By index: one may begin a batch of its own, whose calls join the end of the list.
    for (size_t i = 0; i < m.afterWaking.size(); ++i) {
        // Copied out, since the call may append to afterWaking and move its storage.
        const auto [id, then] = m.afterWaking[i];
        auto* c = static_cast<Component*>(Object::Find(id));
        if (c && !c->destroyed_ && !c->gameObject_->destroyed_) then(c);
    }
    m.afterWaking.clear();
    m.runningAfterWaking = false;
}

void Engine::QueueStart(Component* c) {
    // A component switched off and on again before its Start is still in the queue; startQueued_
    // keeps it from entering twice.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    impl_->startQueue.push_back(c->id());
}

// Awake (once) then OnEnable when enabled; the object is active in the hierarchy.
void Engine::Activate(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on is not entered
        // again.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have destroyed or disabled the component, or already caused its OnEnable by
    // switching enabled_ off and on.
    if (c->destroyed_ || !c->enabled_ || c->enableNotified_) return;
    if (!c->gameObject_->activeInHierarchy()) return;
    c->enableNotified_ = true;
    // Queued ahead of OnEnable, so this Start comes before those of objects that OnEnable creates.
    QueueStart(c);
    c->OnEnable();
}

void Engine::Deactivate(Component* c) {
    StopRoutines(c);
    if (!c->enableNotified_) return;
    // Cleared before the call, so an OnDisable that leads back here does not run a second time.
    c->enableNotified_ = false;
    c->OnDisable();
}

void Engine::OnComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    // Parts of a prototype join no list, which is why they are never woken, updated or found by
    // type.
    if (go->prototype_) return;
    c->slot_ = components_.size();
    components_.push_back(c);
    for (int s = 0; s < kPassCount; ++s) {
        if (c->unusedStages_ & (1u << s)) continue;  // a clone of one found not to use it
        c->stageSlots_[s] = impl_->stages[s].size();
        impl_->stages[s].push_back(c);
    }
    // On a dying object the component is listed but not woken; DestroyNow frees it with the
    // object.
    if (go->destroyed_) return;
    if (impl_->batchDepth > 0) {
        impl_->batch.push_back(c->id());
        return;
    }
    if (go->activeInHierarchy()) Activate(c);
}

void Engine::ActivateTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {  // Awake may add components
        if (!go->activeInHierarchy()) return;              // or deactivate the object again
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        // Inside a batch a first Awake has to wait for EndBatch, while a component that already
        // had its Awake can be enabled again at once.
        if (impl_->batchDepth > 0 && !c->awoken_)
            impl_->batch.push_back(c->id());
        else
            Activate(c);
    }
    // One shared stack serves the whole recursion. An object with three children at base 0 uses
    // entries 0 to 2, the walk below its first child starts at 3, and each level cuts the stack
    // back to its own base when done.
    std::vector<Transform*>& walk = impl_->treeWalk;
    const size_t base = walk.size();
    walk.insert(walk.end(), go->transform_.children_.begin(), go->transform_.children_.end());
    const size_t end = walk.size();
    for (size_t i = base; i < end; ++i) {
        Transform* t = walk[i];  // by index: the nested walks grow the stack
        GameObject* child = t->gameObject_;
        // Tested only when the child's turn comes, since a callback of an earlier sibling may have
        // moved it, switched it off or marked it destroyed.
        if (t->parent_ == &go->transform_ && child->activeSelf_ && !child->destroyed_)
            ActivateTree(child);
    }
    walk.resize(base);
}

void Engine::DeactivateTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (go->activeInHierarchy()) return;  // reactivated from an OnDisable
        Deactivate(go->components_[i].get());
    }
    std::vector<Transform*>& walk = impl_->treeWalk;
    const size_t base = walk.size();
    walk.insert(walk.end(), go->transform_.children_.begin(), go->transform_.children_.end());
    const size_t end = walk.size();
    for (size_t i = base; i < end; ++i) {
        Transform* t = walk[i];  // by index: the nested walks grow the stack
        GameObject* child = t->gameObject_;
        // A child whose own switch is off was inactive before its parent was, so there is nothing
        // to tell it.
        if (t->parent_ == &go->transform_ && child->activeSelf_ && !child->destroyed_)
            DeactivateTree(child);
    }
    walk.resize(base);
}

void Engine::OnActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    if (go->prototype_ || go->destroyed_) return;
    bool now = go->activeInHierarchy();
    // Switching an object under an inactive parent changes nothing in the hierarchy, so no
    // callback is due.
    if (now == wasActiveInHierarchy) return;
    if (now)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

void Engine::OnEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    // Before Awake a change of enabled_ needs no callback: Activate reads the field once the
    // object becomes active.
    if (go->prototype_ || go->destroyed_ || c->destroyed_ || !c->awoken_) return;
    if (c->enabled_) {
        if (c->enableNotified_ || !go->activeInHierarchy()) return;
        c->enableNotified_ = true;
        QueueStart(c);
        c->OnEnable();
    } else if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::TearDown(Component* c) {
    if (c->destroyed_) return;
    Deactivate(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    // Deactivate stopped the earlier routines, but OnDisable or OnDestroy may have started others
    // since.
    StopRoutines(c);
}

void Engine::FreeComponentSlot(Component* c) {
    if (c->gameObject_->prototype_) return;
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        components_[c->slot_] = nullptr;
        ++impl_->freedComponents;
    }
    for (int s = 0; s < kPassCount; ++s) {
        std::vector<Component*>& list = impl_->stages[s];
        const size_t k = c->stageSlots_[s];
        // The comparison with c is needed: stageSlots_ stays 0 for a stage the component never
        // joined, and Pass may have dropped it already. The entry is nulled, not erased, so a Pass
        // under way keeps its indexes.
        if (k < list.size() && list[k] == c) {
            list[k] = nullptr;
            ++impl_->freedInStage[s];
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    TearDown(c);
    GameObject* go = c->gameObject_;
    FreeComponentSlot(c);
    auto& list = go->components_;
    // Searched by pointer, because callbacks in TearDown may have changed the list. Erasing frees
    // the component, so its slots had to be cleared first.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

namespace {
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* t : go->transform().children())
        CollectTree(t->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject* root) {
    if (root->destroyed_) return;
    Impl& m = *impl_;
    // Callbacks, parents first. A callback may create children under a dying object: walk
    // again until every object of the tree has been torn down.
    // A callback that destroys another tree at once walks it with lists of its own.
    std::vector<GameObject*> ownDying, ownTree;
    const bool outermost = m.destroyDepth++ == 0;
    std::vector<GameObject*>& dying = outermost ? m.dying : ownDying;
    std::vector<GameObject*>& tree = outermost ? m.tree : ownTree;
    dying.clear();
    // Marked before the callbacks, so an OnDestroy that destroys the same root again returns at
    // the top.
    root->destroyed_ = true;
    dying.push_back(root);
    // For a root with two children, the first round tears down the root and then collects the
    // children, the second tears down both, and the next collection adds nothing, so next equals
    // the size and the loop ends. A child that a callback moves out before the collection
    // survives.
    for (size_t next = 0; next < dying.size();) {
        for (; next < dying.size(); ++next) {
            GameObject* go = dying[next];
            for (size_t i = 0; i < go->components_.size(); ++i)
                TearDown(go->components_[i].get());
        }
        tree.clear();
        CollectTree(root, tree);
        for (GameObject* go : tree)
            if (!go->destroyed_) {
                go->destroyed_ = true;
                dying.push_back(go);
            }
    }
    // Unlink from whatever survives (the root's parent, or a live parent a child moved to).
    for (GameObject* go : dying) {
        // Unlinking reads destroyed_ on parents and children, so it has to finish for the whole
        // list before the next loop frees the first object.
        Transform* p = go->transform_.parent_;
        if (p && !p->gameObject_->destroyed_) p->DetachChild(&go->transform_);
        std::erase_if(go->transform_.children_,
                      [](Transform* c) { return !c->gameObject_->destroyed_; });
    }
    for (GameObject* go : dying) {
        for (auto& c : go->components_)
            FreeComponentSlot(c.get());
        if (!go->prototype_) --m.liveCount;
        // Frees the object and its components but leaves a null gap, so the slots of the others
        // stay right until Compact.
        m.objects[go->slot_].reset();
        ++m.freedObjects;
    }
    --m.destroyDepth;
}

void Engine::FlushDestroys() {
    Impl& m = *impl_;
    for (int round = 0; !m.destroyQueue.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            // Whatever is still queued stays in destroyQueue for the next flush.
            Log::Error("Destroy loop: OnDestroy keeps queueing destroys; giving up this frame");
            break;
        }
        // Swapped, so both keep their room; a destroy queued meanwhile waits for the next round.
        // A flush from inside a flush takes a list of its own.
        std::vector<ObjectId> own;
        std::vector<ObjectId>& queue = m.flushDepth == 0 ? m.flushing : own;
        ++m.flushDepth;
        queue.clear();
        std::swap(queue, m.destroyQueue);
        for (ObjectId id : queue) {
            Object* o = Object::Find(id);
            // Already freed, for example with its parent earlier in this queue, or because it was
            // queued twice.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
        --m.flushDepth;
    }
    Compact();
}

void Engine::Compact() {
    Impl& m = *impl_;
    // Pass walks the stage lists by index, and closing gaps under it would make it skip
    // components. The gap counts are kept, so a later call does the work.
    if (m.passDepth > 0) return;
    if (m.freedObjects > 0) {
        std::erase_if(m.objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (size_t i = 0; i < m.objects.size(); ++i)
            m.objects[i]->slot_ = i;
        m.freedObjects = 0;
    }
    if (m.freedComponents > 0) {
        std::erase_if(components_, [](Component* c) { return !c; });
        for (size_t i = 0; i < components_.size(); ++i)
            components_[i]->slot_ = i;
        m.freedComponents = 0;
    }
    for (int s = 0; s < kPassCount; ++s)
        CompactStage(s);
}

}  // namespace pp
