/*
 * Keeps offscreen framebuffers between frames, each a colour texture with a depth renderbuffer.
 * Get makes or rebuilds the one for a render texture, Find only looks it up, and Sweep frees those
 * whose texture is gone, while Capture and Scene each reuse one slot until the size changes.
 * Building goes through Allocate, which frees the old objects first, so the GL context must be
 * current there and in the destructor.
 */
#include "platform/render/gl/GlTargets.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pp::gl {
namespace {

// Zeroing the names lets a second Release do nothing; size and owner stay as they were.
void Release(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
}

}  // namespace

TargetCache::~TargetCache() {
    for (auto& [texture, target] : targets_)
        Release(target);
    Release(capture_);
    Release(scene_);
}

void TargetCache::Allocate(GpuTarget& t, int width, int height) {
    Release(t);
    t.width = std::max(width, 1);
    t.height = std::max(height, 1);
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
    counters_.objectsCreated += 3;
    counters_.bufferAllocations += 2;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The default framebuffer is bound on return, so a caller must bind the target before drawing
    // into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GpuTarget& TargetCache::Get(const RenderTextureRef& texture) {
    GpuTarget& t = targets_[texture.get()];
    // The key is a bare address, which a new texture can inherit from a destroyed one; comparing
    // the weak owner catches that. A fresh entry has no owner, so it is allocated here too.
    if (t.owner.lock() != texture || t.width != texture->width() || t.height != texture->height()) {
        Allocate(t, texture->width(), texture->height());
        t.owner = texture;
    }
    return t;
}

const GpuTarget* TargetCache::Find(const RenderTexture* texture) const {
    auto it = targets_.find(texture);
    return it == targets_.end() || it->second.owner.expired() ? nullptr : &it->second;
}

GpuTarget& TargetCache::Capture(int width, int height) {
    if (!capture_.fbo || capture_.width != width || capture_.height != height)
        Allocate(capture_, width, height);
    return capture_;
}

GpuTarget& TargetCache::Scene(int width, int height) {
    if (!scene_.fbo || scene_.width != width || scene_.height != height)
        Allocate(scene_, width, height);
    return scene_;
}

void TargetCache::Sweep() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& out) {
    const size_t row = static_cast<size_t>(width) * 4;
    out.resize(row * static_cast<size_t>(height));
    // Rows must be packed tightly: at width 3 a row is 12 bytes, which an alignment of 8 would pad
    // to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    std::vector<uint8_t> line(row);
    // GL returns the bottom row first, so rows swap in pairs: height 3 exchanges 0 and 2 and
    // leaves 1.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = out.data() + row * static_cast<size_t>(y);
        uint8_t* b = out.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
}

}  // namespace pp::gl
