/*
 * Turns a transform's place under a root into sibling indices and walks such indices back down
 * another hierarchy. LocalTransformRef joins the two across a clone: CopyFrom takes the path in
 * the original, and Resolve, run once the clone's children exist, turns it into a pointer.
 */
#include "gameplay/TransformPath.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace pp {

std::optional<TransformPath> PathUnder(const Transform& root, const Transform* target) {
    if (!target || !target->IsChildOf(&root)) return std::nullopt;
    TransformPath path;
    // The climb yields the deepest index first: child 2 of the root's child 0 gives {2, 0},
    // reversed below to {0, 2}.
    for (const Transform* t = target; t != &root; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

Transform* ResolvePath(const Transform& root, const TransformPath& path) {
    const Transform* t = &root;
    for (int index : path) {
        if (index < 0 || index >= t->childCount()) return nullptr;
        t = t->GetChild(index);
    }
    return const_cast<Transform*>(t);
}

LocalTransformRef LocalTransformRef::CopyFrom(const LocalTransformRef& original,
                                              const Transform& originalRoot) {
    LocalTransformRef copy;
    if (original.path) {
        copy.path = original.path;  // a copy of a copy that never resolved
    } else if (auto p = PathUnder(originalRoot, original.target)) {
        copy.path = std::move(p);
    } else {
        copy.target = original.target;  // outside the copied tree: a shared scene object
    }
    return copy;
}

void LocalTransformRef::Resolve(const Transform& root) {
    if (!path) return;
    target = ResolvePath(root, *path);
    path.reset();
}

}  // namespace pp
