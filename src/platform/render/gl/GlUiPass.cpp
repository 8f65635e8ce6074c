#include "platform/render/gl/GlUiPass.h"

#include "platform/render/gl/GlShaderSources.h"

namespace pp::gl {
namespace {

bool SameClip(const UiQuad& a, const UiQuad& b) {
    if (a.clip != b.clip) return false;
    if (!a.clip) return true;
    return a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
           a.clipRect.w == b.clipRect.w && a.clipRect.h == b.clipRect.h;
}

}  // namespace

UiPass::UiPass(GlCounters& counters, ImageTextures& images)
    : images_(images), quads_(counters, {2, 2, 4}) {}

bool UiPass::Build(bool es, std::string& error) {
    if (!program_.Build(es, kUiVertex, kUiFragment, error)) return false;
    screenLocation_ = program_.Uniform("uScreen");
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("uTexture"), 0);
    return true;
}

void UiPass::Draw(const UiDrawList& list, int width, int height, const TargetCache& targets) {
    if (list.quads.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    quadTextures_.clear();
    for (const UiQuad& q : list.quads) {
        GLuint texture = images_.white();
        Vec2 uv0 = q.uvMin, uv1 = q.uvMax;
        if (q.texture) {
            const GpuTarget* target = targets.Find(q.texture.get());
            texture = target ? target->color : images_.white();
            uv0.y = 1 - uv0.y;  // framebuffers keep their rows bottom first
            uv1.y = 1 - uv1.y;
        } else if (q.image) {
            texture = images_.Get(q.image);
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

}  // namespace pp::gl
