/*
 * Turns a list of interface quads into one vertex upload and as few draw calls as their order
 * allows. Draw picks a texture for each quad, SliceSpans cuts up pictures stored with a shortened
 * middle, and AddQuad appends to vertices_ and pieces_ in step, so piece i owns the four vertices
 * from 4 * i. Neighbouring pieces with the same texture and clip are then drawn together. Build
 * must succeed before the first Draw.
 */
#include "platform/render/gl/GlUiPass.h"

#include "platform/render/gl/GlShaderSources.h"

namespace pp::gl {
namespace {

// Two unclipped quads match whatever their clipRect holds; clipped ones need exactly equal
// rectangles.
bool SameClip(const UiQuad& a, const UiQuad& b) {
    if (a.clip != b.clip) return false;
    if (!a.clip) return true;
    return a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
           a.clipRect.w == b.clipRect.w && a.clipRect.h == b.clipRect.h;
}

}  // namespace

// With from 100, length 200, uv 0..1, size 64 and slice 8, the cuts fall at picture pixels 8.5 and
// 55.5, giving screen spans of about 100..126.6, 126.6..273.4 and 273.4..300.
int UiPass::SliceSpans(float from, float length, float uv0, float uv1, int size, int slice,
                       Span out[3]) {
    const float at0 = uv0 * static_cast<float>(size), at1 = uv1 * static_cast<float>(size);
    // A mirrored or empty stretch is not cut and comes back as one span; this also keeps screenAt
    // from dividing by zero.
    if (!slice || at1 <= at0 || length <= 0) {
        out[0] = {from, from + length, at0, at1};
        return 1;
    }
    // The picture's points where the stored texels stop following it, in order.
    const float cuts[2] = {slice + 0.5f, static_cast<float>(size - slice) - 0.5f};
    auto screenAt = [&](float at) { return from + (at - at0) / (at1 - at0) * length; };
    int n = 0;
    float start = at0;
    for (float cut : cuts) {
        // A cut outside the shown part is dropped: uv 0..0.5 of 64 pixels ends at 32, so the cut
        // at 55.5 is skipped and two spans remain.
        if (cut <= start || cut >= at1) continue;
        out[n++] = {screenAt(start), screenAt(cut), start, cut};
        start = cut;
    }
    // Ends at from + length itself, not at a computed value, so rounding cannot move the quad's
    // far edge.
    out[n++] = {screenAt(start), from + length, start, at1};
    return n;
}

// Corners run around the quad, and the eight floats of each must match the {2, 2, 4} layout given
// to quads_. The piece keeps a pointer to q, so the draw list must stay unchanged until Draw is
// done.
void UiPass::AddQuad(const UiQuad& q, GLuint texture, Vec2 x, Vec2 y, Vec2 u, Vec2 v) {
    pieces_.push_back({texture, &q});
    const float corners[4][4] = {
        {x.x, y.x, u.x, v.x}, {x.y, y.x, u.y, v.x}, {x.y, y.y, u.y, v.y}, {x.x, y.y, u.x, v.y}};
    for (const auto& c : corners)
        vertices_.insert(vertices_.end(),
                         {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
}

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
    pieces_.clear();
    for (const UiQuad& q : list.quads) {
        GLuint texture = images_.white();
        Vec2 uv0 = q.uvMin, uv1 = q.uvMax;
        const UiImage* sliced = nullptr;
        if (q.texture) {
            const GpuTarget* target = targets.Find(q.texture.get());
            // A render texture that has no live target shows as white tinted by the quad's colour.
            texture = target ? target->color : images_.white();
            uv0.y = 1 - uv0.y;  // framebuffers keep their rows bottom first
            uv1.y = 1 - uv1.y;
        } else if (q.image) {
            texture = images_.Get(q.image);
            // When the white texture stands in for the picture, the stored layout does not apply,
            // so the quad stays whole.
            if (texture != images_.white() && (q.image->sliceX || q.image->sliceY))
                sliced = q.image.get();
        }
        if (!sliced) {
            AddQuad(q, texture, {q.rect.x, q.rect.x + q.rect.w}, {q.rect.y, q.rect.y + q.rect.h},
                    {uv0.x, uv1.x}, {uv0.y, uv1.y});
            continue;
        }
        // A picture kept by its corners: the quad is cut where its stored columns and rows
        // stop following the picture's, and each piece maps straight onto them.
        Span xs[3], ys[3];
        const int nx =
            SliceSpans(q.rect.x, q.rect.w, uv0.x, uv1.x, sliced->width, sliced->sliceX, xs);
        const int ny =
            SliceSpans(q.rect.y, q.rect.h, uv0.y, uv1.y, sliced->height, sliced->sliceY, ys);
        const float sw = static_cast<float>(sliced->storedWidth()),
                    sh = static_cast<float>(sliced->storedHeight());
        // Up to nine pieces, all carrying the quad's own colour and clip.
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                AddQuad(q, texture, {xs[i].from, xs[i].to}, {ys[j].from, ys[j].to},
                        {sliced->StoredX(xs[i].at0) / sw, sliced->StoredX(xs[i].at1) / sw},
                        {sliced->StoredY(ys[j].at0) / sh, sliced->StoredY(ys[j].at1) / sh});
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    quads_.Upload(vertices_);
    size_t first = 0;
    // Going one step past the end flushes the last run. Textures A, A, B draw pieces 0 and 1 at i
    // = 2, then piece 2 at i = 3. Only neighbours merge, which keeps the overlap order.
    for (size_t i = 1; i <= pieces_.size(); ++i) {
        const bool breakRun = i == pieces_.size() || pieces_[i].texture != pieces_[first].texture ||
                              !SameClip(*pieces_[i].quad, *pieces_[first].quad);
        if (!breakRun) continue;
        const UiQuad& q = *pieces_[first].quad;
        if (q.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor counts from the bottom of the window: at height 600, a clip with y 100
            // and h 50 starts at 450.
            glScissor(static_cast<GLint>(q.clipRect.x),
                      static_cast<GLint>(static_cast<float>(height) - q.clipRect.y - q.clipRect.h),
                      static_cast<GLsizei>(q.clipRect.w), static_cast<GLsizei>(q.clipRect.h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, pieces_[first].texture);
        quads_.Draw(first, i - first);
        first = i;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace pp::gl
