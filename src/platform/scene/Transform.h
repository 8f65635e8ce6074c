#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.

#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalPositionAndRotation(Vec3 p, Quat r);

    Vec3 position() const;  // world
    Quat rotation() const;  // world
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    const Mat4& localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Moves this transform under `parent` (nullptr: a root). With worldPositionStays the world
    // pose is kept, else the local values are. Objects and prototypes never mix.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;  // 0 for a root
    // A direct child by name, or a path of names separated by '/'. nullptr when absent.
    Transform* Find(std::string_view nameOrPath) const;
    // The first descendant of that name, depth first in child order. nullptr when absent.
    Transform* FindInDescendants(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    Transform* root();

  private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void DetachChild(Transform* child);

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable bool dirty_ = true;
};

}  // namespace pp
