/*
 * Holds a vertex array, vertex buffer and index buffer for each mesh, keyed by the mesh's address.
 * Get() creates them on first use and calls Upload() when the recorded version differs from the
 * mesh's; a weak owner pointer reveals when an address has passed to another mesh. Buffers grow
 * but do not shrink, and Sweep() frees the entries of dead meshes. Creating, uploading and freeing
 * all need the GL context current.
 */
#include "platform/render/gl/GlMeshCache.h"

namespace pp::gl {
namespace {

constexpr int kFloatsPerVertex = 10;  // position 3, normal 3, colour 4

void Release(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : meshes_)
        Release(gpu);
}

// Only looks up: it neither uploads nor compares versions, so the copy may lag behind the mesh.
// The pointer holds until Sweep() erases the entry.
const GpuMesh* MeshCache::Find(const Mesh* mesh) {
    auto it = meshes_.find(mesh);
    return it == meshes_.end() ? nullptr : &it->second;
}

const GpuMesh& MeshCache::Get(const Mesh& mesh, const std::shared_ptr<const void>& owner) {
    // Comes first, as the version and arrays read below must be those of the finished mesh.
    mesh.Realize();
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end() && it->second.owner.expired()) {
        // Another mesh now lives at a freed one's address: start over with this one.
        it->second.version = 0;
        // The buffers and their capacities are kept, so the new mesh can reuse the storage.
        it->second.owner = owner;
    }
    if (it == meshes_.end()) {
        GpuMesh gpu;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        counters_.objectsCreated += 3;
        gpu.owner = owner;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        // The vertex array records this binding, so drawing needs only the vertex array bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        // 40 bytes per vertex: position at 0, normal at 12, colour at 24.
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        // Unbound so that a later index buffer binding elsewhere does not change this vertex
        // array.
        glBindVertexArray(0);
        it = meshes_.emplace(&mesh, gpu).first;
    }
    if (it->second.version != mesh.version()) Upload(mesh, it->second);
    return it->second;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const size_t n = mesh.vertices.size();
    scratch_.resize(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
        const Vec3 p = mesh.vertices[i];
        // A mesh with too few normals or colours still uploads: the missing ones become straight
        // up and opaque white.
        const Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{1, 1, 1, 1};
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
    }
    const size_t vbytes = scratch_.size() * sizeof(float);
    const size_t ibytes = mesh.indices.size() * sizeof(uint32_t);
    // Must precede the index buffer calls, which act on the buffer recorded in the bound vertex
    // array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Storage is replaced only when the data outgrows it. After 100 vertices (4000 bytes), 60
    // vertices (2400) are written over the old ones, while 120 (4800) allocate anew.
    if (vbytes > gpu.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), scratch_.data(),
                     GL_STATIC_DRAW);
        gpu.vertexCapacity = vbytes;
        ++counters_.bufferAllocations;
    } else if (vbytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch_.data());
    }
    if (ibytes > gpu.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexCapacity = ibytes;
        ++counters_.bufferAllocations;
    } else if (ibytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                        mesh.indices.data());
    }
    glBindVertexArray(0);
    // Draws must use this count, since the buffer can still hold old indices beyond it.
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.version();
    ++counters_.meshUploads;
}

// Owners are weak, so the cache does not keep a mesh alive. References returned by Get() to the
// erased entries end here.
void MeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pp::gl
