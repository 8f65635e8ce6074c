/*
 * Draws world texts as blended quads that can be interleaved with other see-through draws. Prepare
 * filters and sorts the texts for one view, and fills items_ and vertices_ in step, so item i is
 * quad i of the upload. DrawFartherThan then walks items_ through next_, which only moves forward
 * until the next Prepare or WarmUp, so callers must pass distances that do not grow.
 */
#include "platform/render/gl/GlWorldTextPass.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pp::gl {

bool WorldTextPass::Build(bool es, std::string& error) {
    if (!program_.Build(es, kWorldTextVertex, kWorldTextFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    tint_ = program_.Uniform("uTint");
    fog_ = program_.Uniform("uFog");
    fogColor_ = program_.Uniform("uFogColor");
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("uTexture"), 0);
    return true;
}

void WorldTextPass::Prepare(const std::vector<WorldText*>& texts, const CameraView& view,
                            const std::vector<ScreenPanel>& panels) {
    items_.clear();
    vertices_.clear();
    next_ = 0;
    // Without a camera, all layers pass and the near limit is 0.
    const uint32_t mask = view.camera ? view.camera->cullingMask : 0xffffffffu;
    const float nearClip = view.camera ? view.camera->nearClip : 0.0f;
    std::vector<Placed>& placed = placed_;
    placed.clear();
    for (WorldText* t : texts) {
        if (!t->enabled()) continue;
        const GameObject* go = t->gameObject();
        if (!go || !go->activeInHierarchy()) continue;
        const int layer = go->layer();
        // The range check keeps the shift valid; a layer outside 0..31 is not filtered by the
        // mask.
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        // Depth along the view direction, not straight-line distance, measured at the text's
        // origin.
        const float distance = (t->transform().position() - view.position).Dot(view.forward);
        if (distance <= nearClip) continue;
        placed.push_back({distance, t});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    bool rasterized = false;
    WorldText* ahead = nullptr;  // the nearest text waiting (the list runs farthest first)
    for (const Placed& p : placed) {
        if (!p.text->Current()) {
            const Bounds reach = p.text->Reach();
            const Mat4& world = p.text->transform().localToWorldMatrix();
            // The sphere's radius is half the diagonal of the reach times the largest scale: a 6
            // by 8 flat box at scale 2 gives 10.
            const bool unseen = OutsideView(view, world.TransformPoint(reach.center()),
                                            reach.size().Length() * 0.5f * LargestScale(world)) ||
                                HiddenBehindAny(view, panels, reach, world);
            if (unseen) {
                ahead = p.text;
                continue;
            }
            rasterized = true;
        }
        const UiImageRef& image = p.text->Image();
        // Skipped before anything is appended, so items_ and vertices_ stay in step.
        if (!image) continue;
        const Vec2 size = p.text->Size();
        const Mat4& world = p.text->transform().localToWorldMatrix();
        const float x = size.x * 0.5f, y = size.y * 0.5f;
        // Image rows run top first: v = 0 along the top edge.
        const float corners[4][4] = {{-x, y, 0, 0}, {x, y, 1, 0}, {x, -y, 1, 1}, {-x, -y, 0, 1}};
        for (const auto& c : corners) {
            const Vec3 w = world.TransformPoint({c[0], c[1], 0});
            vertices_.insert(vertices_.end(), {w.x, w.y, w.z, c[2], c[3]});
        }
        items_.push_back({p.distance, images_.Get(image, true), p.text->tint});
    }
    // The result is dropped on purpose: the call makes the waiting text's image ahead of need, and
    // the text is not drawn from this list.
    if (!rasterized && ahead) ahead->Image();
    if (!items_.empty()) quads_.Upload(vertices_);
}

// Replaces whatever Prepare had set up, so it has to run before Prepare, not between it and the
// draws. The item's distance of 1 passes the limit of 0, and clearing items_ afterwards keeps the
// quad out of later draws.
void WorldTextPass::WarmUp(const UiImageRef& image, const CameraView& view,
                           const RenderSettingsState& rs) {
    items_.clear();
    vertices_.clear();
    next_ = 0;
    const float corners[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}, {-1, -1, 0, 1}};
    for (const auto& c : corners)
        vertices_.insert(vertices_.end(), {c[0], c[1], 0.5f, c[2], c[3]});
    items_.push_back({1, images_.Get(image, true), Color{1, 1, 1, 1}});
    quads_.Upload(vertices_);
    DrawFartherThan(0, view, rs);
    items_.clear();
}

bool WorldTextPass::DrawFartherThan(float distance, const CameraView& view,
                                    const RenderSettingsState& rs) {
    // Returns before touching GL state, so false means the caller's program and vertex array are
    // still bound. A text at exactly `distance` waits for a later call.
    if (next_ >= items_.size() || items_[next_].distance <= distance) return false;
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection.m[0][0]);
    const FogTerms fog = MakeFogTerms(rs);
    glUniform4f(fog_, fog.linearScale, fog.linearOffset, fog.expRate, fog.exp2Rate);
    glUniform3f(fogColor_, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Texts are tested against the depth buffer but do not write to it, or their see-through edges
    // would hide what is drawn behind them later. Depth writes are still off and blending still on
    // at return.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    quads_.Bind();
    // With items at 30, 20 and 10, a limit of 15 draws the first two and leaves next_ at 2; a
    // limit of 5 then draws the last.
    for (; next_ < items_.size() && items_[next_].distance > distance; ++next_) {
        const Item& item = items_[next_];
        glUniform4f(tint_, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        quads_.Draw(next_, 1);
    }
    return true;
}

}  // namespace pp::gl
