/*
 * Keeps a tree of local poses and derives world poses from it. The world matrix is cached: a
 * setter marks a node and its descendants dirty, and the next read rebuilds up the parent chain as
 * far as the first clean node. World rotation and inverse points skip that cache and work from the
 * local values. Reparenting reads the world pose before the links change, then solves for local
 * values under the new parent.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

namespace {

Vec3 SafeDivide(Vec3 a, Vec3 b) {
    // An axis scaled to nothing cannot be undone, so it yields 0 instead of infinity or NaN: 6 / 2
    // is 3, but 6 / 0 is 0.
    auto d = [](float x, float y) { return std::fabs(y) > 1e-12f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// Product of the scales up the chain; exact without rotated non-uniform scale.
Vec3 LossyScale(const Transform* t) {
    Vec3 s = Vec3::One();
    for (; t; t = t->parent())
        s = s.Scaled(t->localScale());
    return s;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
    localRotation_ = r;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = p;
    localRotation_ = r;
    MarkDirty();
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Parents multiply from the left: for a node c under p under g the result is g * p * c. Scale
    // plays no part.
    for (const Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    // world = parent * local, so local = inverse(parent) * world; normalizing removes the rounding
    // error of the products.
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world);
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion cleans the ancestors first, so a node never turns clean below a dirty one,
        // which MarkDirty relies on.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Ancestors undo their poses first, from the root down, then this node undoes translation,
    // rotation and scale in that order. Without rotation, at position 10 with scale 2, a
    // parent-space x of 14 becomes 4, then 2.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation_.Inverse() * (p - localPosition_), localScale_);
}

// Invariant: a dirty transform has only dirty descendants, so a dirty node stops the walk.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject* go = gameObject_;
    if (parent) {
        // IsChildOf also holds for the node itself, so self-parenting is refused too. A cycle
        // would keep every walk up the parents from ending.
        if (parent->IsChildOf(this)) {
            Log::Error("Cannot parent \"{}\" under its own descendant \"{}\"", go->name(),
                       parent->gameObject_->name());
            return;
        }
        if (parent->gameObject_->isPrototype() != go->isPrototype()) {
            Log::Error("Cannot parent \"{}\" under \"{}\": live objects and prototypes never mix",
                       go->name(), parent->gameObject_->name());
            return;
        }
    }
    Vec3 worldPos{};
    Quat worldRot{};
    Vec3 worldScale{};
    if (worldPositionStays) {
        // All three depend on the old parent chain, so they are read before it is cut.
        worldPos = position();
        worldRot = rotation();
        worldScale = LossyScale(this);
    }
    bool wasActive = go->activeInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent_ ? (parent_->rotation().Inverse() * worldRot).Normalized() : worldRot;
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis on which the
        // parent's scale is zero gets 0.
        localScale_ = parent_ ? SafeDivide(worldScale, LossyScale(parent_)) : worldScale;
    }
    dirty_ = false;  // force the walk: children may be clean relative to the old parent
    MarkDirty();
    if (!go->destroyed_ && !go->isPrototype()) go->engine_->OnActiveChanged(go, wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const Transform* at = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        // For "a/b" the first round looks up "a" and leaves "b"; the second leaves nothing and
        // ends the loop. The first child with a matching name is taken for good, so a later
        // sibling of the same name is not tried if the rest of the path fails.
        nameOrPath =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_)
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::FindInDescendants(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* t = child->FindInDescendants(name)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

}  // namespace pp
