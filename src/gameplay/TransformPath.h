#pragma once
// A transform's place under a root as child indices, so a component copied into a clone can find
// its clone's own counterpart of an object it referenced in the original.

#include <optional>
#include <vector>

namespace pp {

class Transform;

using TransformPath = std::vector<int>;

// The child indices from `root` down to `target` (empty when target is root); nullopt when
// target is null or not under root.
std::optional<TransformPath> PathUnder(const Transform& root, const Transform* target);
// The transform at `path` under `root`, or nullptr when the hierarchy has no such child.
Transform* ResolvePath(const Transform& root, const TransformPath& path);

// A reference to a transform under a component's own object, kept valid across clones: the copy
// records where the original pointed and the clone resolves it against its own hierarchy.
struct LocalTransformRef {
    Transform* target = nullptr;
    std::optional<TransformPath> path;  // set on copies until resolved

    // In the copy constructor: remember where `original` pointed under `originalRoot`.
    static LocalTransformRef CopyFrom(const LocalTransformRef& original,
                                      const Transform& originalRoot);
    // Points `target` into `root`'s hierarchy when a copy is pending.
    void Resolve(const Transform& root);
};

}  // namespace pp
