#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsNative.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pp {

Vec3 WorldScale(const Transform& t) {
    Vec3 s = Vec3::One();
    for (const Transform* p = &t; p; p = p->parent())
        s = s.Scaled(p->localScale());
    return s;
}

Collider* ColliderOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kStaticCollider)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBody) {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        if (rb->native() && !rb->native()->colliders.empty())
            return rb->native()->colliders.front();
    }
    return nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == kBody && index >= 0) {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        const RigidbodyNative* n = rb->native();
        if (n && static_cast<size_t>(index) < n->colliders.size()) return n->colliders[index];
    }
    return ColliderOf(object);
}

Rigidbody* OwningBody(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (Rigidbody* rb = p->gameObject()->GetComponent<Rigidbody>(); rb && rb->isInWorld())
            return rb;
    return nullptr;
}

bool OwnsCollider(const btCollisionObject* object, const Collider* c) {
    if (!c->native()) return false;
    if (c->native()->object.get() == object) return true;
    Rigidbody* rb = c->native()->body;
    return rb && rb->native() && rb->native()->body.get() == object;
}

Collider::~Collider() {
    delete native_;
    delete spare_;
}

Rigidbody* Collider::attachedRigidbody() const {
    return native_ ? native_->body : nullptr;
}

void Collider::ApplyScale(ColliderNative& native, Vec3 scale) const {
    native.shape->setLocalScaling(ToBt(scale));
}

Collider::ShapeKey Collider::CurrentKey() const {
    ShapeKey key;
    key.center = center;
    key.trigger = isTrigger;
    Describe(key);
    return key;
}

bool Collider::ShapeOutdated() const {
    return native_ && !(native_->key == CurrentKey());
}

void Collider::RebuildShape() {
    if (!native_) return;
    rebuilding_ = true;
    OnDisable();
    OnEnable();
    rebuilding_ = false;
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    if (spare_) {
        native_ = static_cast<ColliderNative*>(spare_);
        spare_ = nullptr;
    } else {
        native_ = new ColliderNative;
    }
    native_->key = CurrentKey();
    native_->scale = WorldScale(transform());
    native_->ownShape.reset(CreateShape(*native_));
    if (native_->ownShape) native_->shape = native_->ownShape.get();
    ApplyScale(*native_, native_->scale);
    // A body on this object that wakes after it (later in the same activation) takes it then:
    // handed to the body above or made static first, it would cost that body two rebuilds, or
    // the world an object, for nothing (a rig's every bone).
    if (Rigidbody* own = GetComponent<Rigidbody>(); own && own->enabled() && !own->isInWorld())
        return;
    // The nearest body up the hierarchy takes it: a compound of its children's colliders.
    if (Rigidbody* rb = OwningBody(transform()))
        rb->RebuildWhenAwake();
    else
        world.AddStatic(this);
}

void Collider::OnDisable() {
    if (!native_) return;
    PhysicsWorld& world = PhysicsWorld::Attach(gameObject()->engine());
    world.ForgetContacts(this, !rebuilding_);
    Rigidbody* rb = native_->body;
    if (native_->object) world.RemoveStatic(this);
    ColliderNative* n = native_;
    native_ = nullptr;  // the body's rebuild leaves this collider out
    if (rb) rb->Rebuild();
    // Freed in the order they were built backwards (the object, a wrapper, then its tree).
    n->object.reset();
    n->ownShape.reset();
    n->meshShape.reset();
    *n = ColliderNative{};
    delete spare_;
    spare_ = n;
}

}  // namespace pp
