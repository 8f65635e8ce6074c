#include "platform/physics/MeshCollider.h"

#include <map>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/physics/PhysicsNative.h"

namespace pp {
namespace {

uint64_t g_treesBuilt = 0;

std::shared_ptr<MeshShapeData> BuildTree(const Mesh& mesh) {
    auto data = std::make_shared<MeshShapeData>();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const size_t n = mesh.vertices.size();
        if (a >= n || b >= n || c >= n) continue;  // a broken index drops its triangle
        data->indices.push_back(static_cast<int>(a));
        data->indices.push_back(static_cast<int>(b));
        data->indices.push_back(static_cast<int>(c));
    }
    if (data->indices.empty()) {  // Bullet rejects an empty tree
        data->shape = std::make_unique<btEmptyShape>();
        return data;
    }
    for (Vec3 v : mesh.vertices) {
        data->vertices.push_back(v.x);
        data->vertices.push_back(v.y);
        data->vertices.push_back(v.z);
    }
    data->meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), 3 * sizeof(int),
        static_cast<int>(mesh.vertices.size()), data->vertices.data(), 3 * sizeof(btScalar));
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->meshData.get(), true);
    ++g_treesBuilt;
    return data;
}

// Trees by mesh (its identity, not its address, which a later mesh may take) and version. A
// tree lives as long as its mesh: a reload destroys every wall and instantiates the same
// templates again, which must not build their trees anew. Colliders built from an older
// version keep that tree until they are rebuilt.
struct CachedTree {
    uint64_t version = 0;
    std::shared_ptr<MeshShapeData> tree;
};
using TreeCache = std::map<std::weak_ptr<const Mesh>, CachedTree, std::owner_less<>>;

TreeCache& Trees() {
    static TreeCache cache;
    return cache;
}

void DropForgottenMeshes(TreeCache& cache) {
    for (auto it = cache.begin(); it != cache.end();)
        it = it->first.expired() ? cache.erase(it) : std::next(it);
}

std::shared_ptr<MeshShapeData> SharedTree(const MeshRef& mesh) {
    mesh->Realize();  // its version changes as it is made
    TreeCache& cache = Trees();
    CachedTree& entry = cache[mesh];
    if (entry.tree && entry.version == mesh->version()) return entry.tree;
    entry = {mesh->version(), BuildTree(*mesh)};
    std::shared_ptr<MeshShapeData> tree = entry.tree;
    // Meshes that are gone leave their entries behind; sweep them now and then.
    static size_t sweepAt = 32;
    if (cache.size() >= sweepAt) {
        DropForgottenMeshes(cache);
        sweepAt = 2 * cache.size() + 32;
    }
    return tree;
}

}  // namespace

uint64_t MeshCollider::treesBuilt() {
    return g_treesBuilt;
}

size_t MeshCollider::liveTrees() {
    TreeCache& cache = Trees();
    DropForgottenMeshes(cache);
    return cache.size();
}

btCollisionShape* MeshCollider::CreateShape(ColliderNative& native) const {
    if (!sharedMesh) return new btEmptyShape();
    native.meshShape = SharedTree(sharedMesh);
    native.shape = native.meshShape->shape.get();
    return nullptr;
}

void MeshCollider::ApplyScale(ColliderNative& native, Vec3 scale) const {
    if (!native.meshShape) return;  // no mesh: an empty shape has no size to scale
    auto* tree = dynamic_cast<btBvhTriangleMeshShape*>(native.meshShape->shape.get());
    if (!tree) return;
    if (scale == Vec3::One()) {
        // The wrapper, if any, stays until the collider goes: the world may still point at it.
        native.shape = tree;
        return;
    }
    if (native.ownShape)
        native.ownShape->setLocalScaling(ToBt(scale));
    else
        native.ownShape = std::make_unique<btScaledBvhTriangleMeshShape>(tree, ToBt(scale));
    native.shape = native.ownShape.get();
}

}  // namespace pp
