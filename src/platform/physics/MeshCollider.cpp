#include "platform/physics/MeshCollider.h"

#include "platform/physics/PhysicsNative.h"

namespace pp {

btCollisionShape* MeshCollider::CreateShape(ColliderNative& native) const {
    if (sharedMesh)
        for (size_t i = 0; i + 2 < sharedMesh->indices.size(); i += 3) {
            uint32_t a = sharedMesh->indices[i], b = sharedMesh->indices[i + 1],
                     c = sharedMesh->indices[i + 2];
            size_t n = sharedMesh->vertices.size();
            if (a >= n || b >= n || c >= n) continue;  // a broken index drops its triangle
            native.indices.push_back(static_cast<int>(a));
            native.indices.push_back(static_cast<int>(b));
            native.indices.push_back(static_cast<int>(c));
        }
    if (native.indices.empty()) return new btEmptyShape();  // Bullet rejects an empty tree
    for (Vec3 v : sharedMesh->vertices) {
        native.vertices.push_back(v.x);
        native.vertices.push_back(v.y);
        native.vertices.push_back(v.z);
    }
    native.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(native.indices.size() / 3), native.indices.data(), 3 * sizeof(int),
        static_cast<int>(sharedMesh->vertices.size()), native.vertices.data(),
        3 * sizeof(btScalar));
    return new btBvhTriangleMeshShape(native.meshData.get(), true);
}

}  // namespace pp
