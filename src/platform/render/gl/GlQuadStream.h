#pragma once
// A vertex buffer of quads rewritten every frame (particles, interface), with a shared index
// buffer. It grows only when a frame needs more quads than any before it.

#include <initializer_list>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlCounters.h"

namespace pp::gl {

class QuadStream {
  public:
    // `components`: float count of each vertex attribute, in location order.
    QuadStream(GlCounters& counters, std::initializer_list<int> components);
    ~QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;

    int floatsPerVertex() const { return floatsPerVertex_; }
    // Sends `vertices` (4 a quad) and leaves the vertex array bound.
    void Upload(const std::vector<float>& vertices);
    // Binds the vertex array of the last upload again (after other draws).
    void Bind() { glBindVertexArray(vao_); }
    // Draws `count` quads from quad `first` of the last upload.
    void Draw(size_t first, size_t count);

  private:
    void Grow(size_t quads);
    GlCounters& counters_;
    int floatsPerVertex_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t quadCapacity_ = 0;
};

}  // namespace pp::gl
