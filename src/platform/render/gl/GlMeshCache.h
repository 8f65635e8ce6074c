#pragma once
// GPU copies of meshes, uploaded once per mesh version. Entries whose mesh has died are freed
// by Sweep().

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlCounters.h"

namespace pp::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;  // bytes
    uint64_t version = 0;
    std::weak_ptr<const void> owner;  // expires with the mesh
};

class MeshCache {
  public:
    explicit MeshCache(GlCounters& counters) : counters_(counters) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's GPU copy, uploaded or refreshed when its version moved on.
    const GpuMesh& Get(const Mesh& mesh, const std::shared_ptr<const void>& owner);
    const GpuMesh* Find(const Mesh* mesh);
    void Sweep();  // frees the copies of meshes that no longer exist
    size_t size() const { return meshes_.size(); }

  private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    GlCounters& counters_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> scratch_;
};

}  // namespace pp::gl
