/*
 * Gathers the particles of the given systems into one list of quads and blends them over the scene
 * with a single draw call. Draw and WarmUp each refill vertices_ from scratch and hand it to Send,
 * which sets the GL state around the draw. A vertex is nine floats: position, colour with alpha,
 * and a corner from -1 to 1 that the fragment shader uses to round the quad off.
 */
#include "platform/render/gl/GlParticlePass.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/scene/GameObject.h"

namespace pp::gl {

bool ParticlePass::Build(bool es, std::string& error) {
    if (!program_.Build(es, kParticleVertex, kParticleFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    return true;
}

void ParticlePass::Draw(const std::vector<ParticleSystem*>& systems, const CameraView& view) {
    vertices_.clear();
    const uint32_t mask = view.camera ? view.camera->cullingMask : 0xffffffffu;
    for (const ParticleSystem* system : systems) {
        const int layer = system->gameObject()->layer();
        // A layer outside 0 to 31 has no bit in the mask, so it is not filtered out.
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        for (const Particle& p : system->particles()) {
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // Half way through its life a particle keeps 1 - 0.25 = 0.75 of its alpha; one without
            // a lifetime counts as fully aged and gets 0.
            const float alpha = p.color.a * (1.0f - life * life);
            const float h = p.size * 0.5f;
            Vec3 r = view.right * h, u = view.up * h;
            if (system->stretch > 0) {
                // A streak: long along the velocity, as wide as the particle across it.
                const Vec3 along = p.velocity * (system->stretch * 0.5f);
                const Vec3 across = p.velocity.Cross(view.forward);
                // A particle too slow to outgrow its round shape stays round, as does one moving
                // along the view direction, whose cross product is too short to normalize.
                if (along.Length() > h && across.Length() > 1e-6f) {
                    u = along;
                    r = across.Normalized() * h;
                }
            }
            const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                     p.position - r + u};
            const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k)
                vertices_.insert(vertices_.end(),
                                 {corners[k].x, corners[k].y, corners[k].z, p.color.r, p.color.g,
                                  p.color.b, alpha, uv[k][0], uv[k][1]});
        }
    }
    if (vertices_.empty()) return;
    Send(view);
}

void ParticlePass::WarmUp(const CameraView& view) {
    vertices_.clear();
    const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : uv)
        vertices_.insert(vertices_.end(), {c[0], c[1], 0.5f, 1, 1, 1, 1, c[0], c[1]});
    Send(view);
}

void ParticlePass::Send(const CameraView& view) {
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection.m[0][0]);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The quads are not sorted, so written depth would let a near one cut out a farther one drawn
    // later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    quads_.Upload(vertices_);
    quads_.Draw(0, vertices_.size() / (4 * static_cast<size_t>(quads_.floatsPerVertex())));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace pp::gl
