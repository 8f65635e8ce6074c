#include "platform/render/gl/GlUiPass.h"

#include "platform/render/gl/GlShaderSources.h"

namespace pp::gl {
namespace {

void ConfigureTexture() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool SameClip(const UiQuad& a, const UiQuad& b) {
    if (a.clip != b.clip) return false;
    if (!a.clip) return true;
    return a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
           a.clipRect.w == b.clipRect.w && a.clipRect.h == b.clipRect.h;
}

}  // namespace

UiPass::UiPass(GlCounters& counters) : counters_(counters), quads_(counters, {2, 2, 4}) {
    glGenTextures(1, &white_);
    ++counters_.objectsCreated;
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    ConfigureTexture();
}

UiPass::~UiPass() {
    glDeleteTextures(1, &white_);
    for (auto& [image, gpu] : images_)
        glDeleteTextures(1, &gpu.texture);
}

bool UiPass::Build(bool es, std::string& error) {
    if (!program_.Build(es, kUiVertex, kUiFragment, error)) return false;
    screenLocation_ = program_.Uniform("uScreen");
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("uTexture"), 0);
    return true;
}

GLuint UiPass::TextureOf(const UiImageRef& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
        return white_;
    GpuImage& gpu = images_[image.get()];
    if (gpu.owner.lock() != image) {
        gpu.owner = image;
        gpu.version = 0;
    }
    if (!gpu.texture) {
        glGenTextures(1, &gpu.texture);
        ++counters_.objectsCreated;
    }
    if (gpu.version != image->version) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (gpu.width != image->width || gpu.height != image->height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image->rgba.data());
            ConfigureTexture();
            gpu.width = image->width;
            gpu.height = image->height;
            ++counters_.bufferAllocations;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA,
                            GL_UNSIGNED_BYTE, image->rgba.data());
        }
        gpu.version = image->version;
    }
    return gpu.texture;
}

void UiPass::Draw(const UiDrawList& list, int width, int height, const TargetCache& targets) {
    if (list.quads.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    quadTextures_.clear();
    for (const UiQuad& q : list.quads) {
        GLuint texture = white_;
        Vec2 uv0 = q.uvMin, uv1 = q.uvMax;
        if (q.texture) {
            const GpuTarget* target = targets.Find(q.texture.get());
            texture = target ? target->color : white_;
            uv0.y = 1 - uv0.y;  // framebuffers keep their rows bottom first
            uv1.y = 1 - uv1.y;
        } else if (q.image) {
            texture = TextureOf(q.image);
        }
        quadTextures_.push_back(texture);
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.w,
                    y1 = q.rect.y + q.rect.h;
        const float corners[4][4] = {{x0, y0, uv0.x, uv0.y},
                                     {x1, y0, uv1.x, uv0.y},
                                     {x1, y1, uv1.x, uv1.y},
                                     {x0, y1, uv0.x, uv1.y}};
        for (const auto& c : corners) {
            vertices_.insert(vertices_.end(),
                             {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    quads_.Upload(vertices_);
    size_t first = 0;
    for (size_t i = 1; i <= list.quads.size(); ++i) {
        const bool breakRun = i == list.quads.size() || quadTextures_[i] != quadTextures_[first] ||
                              !SameClip(list.quads[i], list.quads[first]);
        if (!breakRun) continue;
        const UiQuad& q = list.quads[first];
        if (q.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(q.clipRect.x),
                      static_cast<GLint>(static_cast<float>(height) - q.clipRect.y - q.clipRect.h),
                      static_cast<GLsizei>(q.clipRect.w), static_cast<GLsizei>(q.clipRect.h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, quadTextures_[first]);
        quads_.Draw(first, i - first);
        first = i;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiPass::Sweep() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pp::gl
