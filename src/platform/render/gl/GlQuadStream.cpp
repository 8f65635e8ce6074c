/*
 * Streams quads through one vertex array whose index buffer is filled ahead for the whole
 * capacity, so a frame sends only vertices. Upload grows the buffers if needed, writes from the
 * start and leaves the vertex array bound; Draw relies on that binding and picks a range of quads.
 */
#include "platform/render/gl/GlQuadStream.h"

#include <cstdint>

namespace pp::gl {

QuadStream::QuadStream(GlCounters& counters, std::initializer_list<int> components)
    : counters_(counters) {
    for (int c : components)
        floatsPerVertex_ += c;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    counters_.objectsCreated += 3;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index binding, so Grow and Draw only have to bind the array
    // itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Components {3, 4, 2} give 9 floats, a stride of 36 bytes and attribute offsets of 0, 12 and
    // 28.
    const GLsizei stride = floatsPerVertex_ * static_cast<GLsizei>(sizeof(float));
    GLuint location = 0;
    size_t offset = 0;
    for (int c : components) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, c, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(c) * sizeof(float);
        ++location;
    }
    glBindVertexArray(0);
    Grow(256);
}

QuadStream::~QuadStream() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadStream::Grow(size_t quads) {
    size_t capacity = quadCapacity_ ? quadCapacity_ : 256;
    // Doubling keeps reallocations rare: 600 quads take the capacity from 256 to 1024. The old
    // vertices are lost, so Upload grows before it writes.
    while (capacity < quads)
        capacity *= 2;
    quadCapacity_ = capacity;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2, so corners must go round the
        // quad; quad 1 gets 4, 5, 6, 4, 6, 7.
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        for (int k = 0; k < 6; ++k)
            indices[q * 6 + static_cast<size_t>(k)] = quad[k];
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(capacity * 4 * static_cast<size_t>(floatsPerVertex_) *
                                         sizeof(float)),
                 nullptr, GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    counters_.bufferAllocations += 2;
}

void QuadStream::Upload(const std::vector<float>& vertices) {
    const size_t quads = vertices.size() / (4 * static_cast<size_t>(floatsPerVertex_));
    if (quads > quadCapacity_) Grow(quads);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (!vertices.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data());
}

void QuadStream::Draw(size_t first, size_t count) {
    if (!count) return;
    // The start is a byte offset into the indices: quad 2 begins at 2 * 6 * 4 = 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
    ++counters_.drawCalls;
}

}  // namespace pp::gl
