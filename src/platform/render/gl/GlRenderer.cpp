/*
 * Draws a frame in a fixed order: cameras with a render texture, then the window's cameras into an
 * offscreen scene, then that scene smoothed or copied to the window, then the interface on top.
 * Within a camera, opaque meshes come first, then the sky, then see-through meshes interleaved
 * with world texts by distance, and particles last. The passes share GL state, and several rely on
 * what the one before left bound or enabled. Impl holds the programs, caches and reused per-frame
 * lists; Create must build and warm it up before a frame is drawn.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PanelOcclusion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlParticlePass.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlTargets.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/GlWorldTextPass.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

constexpr int kSweepEveryFrames = 120;  // how often GPU copies of dead meshes are freed

// Build fills this struct and SkyUniforms by position, so the order of the fields and of the names
// there must change together. A mix-up still compiles, because each field is a GLint.
struct LitUniforms {
    GLint viewProjection, model, normalMatrix, color, outline, cameraPosition, lightDirection,
        lightColor, ambientSky, ambientGround, fogParams, fogColor, shade, shadeColor;
};

struct SkyUniforms {
    GLint top, bottom, forward, right, up, tanHalf;
};

void SetVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void SetRgb(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

// Member order matters: counters precedes the caches built from it, and images precedes the
// interface and text passes that are given a reference to it. Destruction runs in reverse, so the
// users go first.
struct GlRenderer::Impl {
    bool es = false;
    GlCounters counters;
    gl::MeshCache meshes{counters};
    gl::TargetCache targets{counters};
    std::unique_ptr<gl::ImageTextures> images;
    gl::Program lit, sky;
    LitUniforms litU{};
    SkyUniforms skyU{};
    // Core profile GL refuses to draw without a vertex array bound, even when the shader makes its
    // corners from gl_VertexID and reads no attributes, as the sky and edge passes do.
    GLuint emptyVao = 0;
    gl::Program smooth;
    GLint smoothFrame = -1, smoothLast = -1;
    MeshRef screenQuad;  // the frame figures' baseline: the whole window under the lit shader
    std::unique_ptr<gl::UiPass> ui;
    std::unique_ptr<gl::ParticlePass> particles;
    std::unique_ptr<gl::WorldTextPass> texts;

    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> foundSystems, systems;
    std::vector<WorldText*> worldTexts;
    std::vector<Camera*> cameras;
    std::vector<DrawItem> queue;
    std::vector<ScreenPanel> panels;  // what hid draws of the camera being drawn
    UiDrawList uiList;
    uint64_t frame = 0;
    // captureRequested is set by the caller and cleared by the frame that serves it; captureReady
    // is set by that frame and cleared when the picture is taken.
    bool captureRequested = false, captureReady = false;
    std::vector<uint8_t> capture;
    int captureWidth = 0, captureHeight = 0;

    bool Build(std::string& error);
    void RenderCamera(Camera& camera, GLuint fbo, int width, int height);
    void DrawSky(const CameraView& view, const RenderSettingsState& rs);
    void DrawQueue(const CameraView& view, const RenderSettingsState& rs, bool sky);
    void BindMaterial(const Material& material);
    void UseLit(const Mat4& viewProjection, Vec3 eye, const RenderSettingsState& rs);
    void SmoothEdges(const gl::GpuTarget& scene, GLuint to);
    void WarmUp();
    // The whole target under the lit shader (identity matrices): the frame figures' baseline.
    void DrawQuadUnderLit(const Mat4& viewProjection, const RenderSettingsState& rs);
};

// Stops at the first program or pass that fails, leaving the reason in `error`. The images must
// exist before the interface and text passes, which are constructed from them.
bool GlRenderer::Impl::Build(std::string& error) {
    if (!lit.Build(es, gl::kLitVertex, gl::kLitFragment, error)) return false;
    if (!sky.Build(es, gl::kSkyVertex, gl::kSkyFragment, error)) return false;
    const GLuint p = lit.id();
    // A uniform the driver dropped as unused comes back as -1, and GL silently ignores writes to
    // that location.
    auto u = [p](const char* name) { return glGetUniformLocation(p, name); };
    litU = {u("uViewProjection"), u("uModel"),      u("uNormalMatrix"),
            u("uColor"),          u("uOutline"),    u("uCameraPosition"),
            u("uLightDirection"), u("uLightColor"), u("uAmbientSky"),
            u("uAmbientGround"),  u("uFog"),        u("uFogColor"),
            u("uShade"),          u("uShadeColor")};
    const GLuint s = sky.id();
    auto v = [s](const char* name) { return glGetUniformLocation(s, name); };
    skyU = {v("uTop"), v("uBottom"), v("uForward"), v("uRight"), v("uUp"), v("uTanHalf")};
    // The sky's vertex shader serves here too, since all it does is cover the target with one
    // triangle.
    if (!smooth.Build(es, gl::kSkyVertex, gl::kSmoothEdgesFragment, error)) return false;
    smoothFrame = glGetUniformLocation(smooth.id(), "uFrame");
    smoothLast = glGetUniformLocation(smooth.id(), "uLast");
    glGenVertexArrays(1, &emptyVao);
    ++counters.objectsCreated;
    images = std::make_unique<gl::ImageTextures>(counters);
    ui = std::make_unique<gl::UiPass>(counters, *images);
    if (!ui->Build(es, error)) return false;
    particles = std::make_unique<gl::ParticlePass>(counters);
    if (!particles->Build(es, error)) return false;
    texts = std::make_unique<gl::WorldTextPass>(counters, *images);
    if (!texts->Build(es, error)) return false;
    return true;
}

void GlRenderer::Impl::DrawSky(const CameraView& view, const RenderSettingsState& rs) {
    // Drawn after the opaques at the far plane: only pixels nothing covers pay for it.
    glEnable(GL_DEPTH_TEST);
    // The sky's vertices lie exactly at depth 1, the value the buffer is cleared to, so a strict
    // less-than test would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(sky.id());
    SetRgb(skyU.top, rs.skyTop);
    SetRgb(skyU.bottom, rs.skyBottom);
    SetVec3(skyU.forward, view.forward);
    SetVec3(skyU.right, view.right);
    SetVec3(skyU.up, view.up);
    // Half extents of the view at distance 1: a vertical tangent of 0.5 with an aspect of 2 sends
    // (1.0, 0.5).
    glUniform2f(skyU.tanHalf, view.tanHalfFovY * view.aspect, view.tanHalfFovY);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counters.drawCalls;
    glDepthMask(GL_TRUE);
}

// Sets the uniforms that hold for a whole camera; the model, normal matrix and material ones are
// left to the caller. They belong to the program object, so they survive a switch to another
// program and back.
void GlRenderer::Impl::UseLit(const Mat4& viewProjection, Vec3 eye, const RenderSettingsState& rs) {
    glUseProgram(lit.id());
    glUniformMatrix4fv(litU.viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
    SetVec3(litU.cameraPosition, eye);
    // The vertex shader takes the dot product with a unit normal and maps -1..1 to 0..1, so a
    // longer vector would push the light out of range. A face is brightest when its normal equals
    // this direction.
    SetVec3(litU.lightDirection, rs.sunDirection.Normalized());
    const Color sun = rs.sunColor;
    const float k = rs.sunIntensity;
    glUniform3f(litU.lightColor, sun.r * k, sun.g * k, sun.b * k);
    // The sun's intensity does not reach the ambient, only its colour does: grey 0.4 under a white
    // sun gives a ground side of 0.30, 0.28, 0.26.
    const Color a = rs.ambient;
    SetRgb(litU.ambientSky, a);
    // The ground half of the ambient: darker, and warmed by light bouncing off the floor.
    glUniform3f(litU.ambientGround, a.r * 0.55f + sun.r * 0.08f, a.g * 0.55f + sun.g * 0.06f,
                a.b * 0.55f + sun.b * 0.04f);
    const FogTerms fog = MakeFogTerms(rs);
    glUniform4f(litU.fogParams, fog.linearScale, fog.linearOffset, fog.expRate, fog.exp2Rate);
    SetRgb(litU.fogColor, rs.fogColor);
}

// Relies on the queue holding the opaque items first and then the see-through ones from far to
// near: blending, once on, stays on until the end, and texts are slotted in by falling distance.
void GlRenderer::Impl::DrawQueue(const CameraView& view, const RenderSettingsState& rs,
                                 bool withSky) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // double-sided: generated hole meshes need not agree on winding
    glFrontFace(GL_CW);       // +z forward and +x right turn outward faces clockwise on screen
    UseLit(view.viewProjection, view.position, rs);

    // The last material sent, so neighbouring items that share one skip its uniforms.
    const Material* bound = nullptr;
    bool blending = false;
    float normalMatrix[9];
    for (const DrawItem& item : queue) {
        if (item.transparent && !blending) {
            // The sky has to be in place before the first see-through item blends over it.
            // Clearing withSky prevents a second draw after the loop, which would paint over
            // see-through meshes because they leave no depth behind.
            if (withSky) {
                DrawSky(view, rs);
                withSky = false;
                glUseProgram(lit.id());
                bound = nullptr;
            }
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            // See-through surfaces still test against the opaque depth but write none, so they do
            // not hide what is blended after them.
            glDepthMask(GL_FALSE);
        }
        // Texts behind this item must be blended before it. With texts at 12 and 8 and an item at
        // 10, the text at 12 goes now and the one at 8 waits for a nearer item or the final call.
        if (item.transparent && texts->DrawFartherThan(item.distance, view, rs)) {
            glUseProgram(lit.id());  // its uniforms, the bound material's included, stay set
        }
        if (item.material != bound) {
            bound = item.material;
            BindMaterial(*bound);
        }
        const gl::GpuMesh& gpu = meshes.Get(*item.mesh, item.renderer->mesh());
        glUniformMatrix4fv(litU.model, 1, GL_FALSE, &item.world->m[0][0]);
        NormalMatrix(*item.world, normalMatrix);
        glUniformMatrix3fv(litU.normalMatrix, 1, GL_FALSE, normalMatrix);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++counters.drawCalls;
    }
    glBindVertexArray(0);
    // Still set only when the queue had no see-through item; the sky then goes in here, before the
    // remaining texts blend over it.
    if (withSky) DrawSky(view, rs);
    // A distance below that of anything in the scene flushes the texts that are left. They may be
    // the only blended things in the view, so the flag is raised to make the reset below run for
    // them as well.
    if (texts->DrawFartherThan(-1e30f, view, rs)) {
        glBindVertexArray(0);
        blending = true;
    }
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::Impl::BindMaterial(const Material& m) {
    // An outline shows exactly its "_OutlineColor", unlit: the pass and collide colours must
    // read as those colours under any light.
    const bool outline = m.shader() == "Outline";
    // An "Outline" material without an "_OutlineColor" falls back to its ordinary colour.
    const Color c = outline ? m.GetColor("_OutlineColor", m.color()) : m.color();
    glUniform4f(litU.color, c.r, c.g, c.b, c.a);
    const Color o = m.GetColor("_OutlineColor", Color{0, 0, 0, 0});
    // The alpha here is the strength of the coloured rim in the shader, which also raises opacity
    // at grazing angles. It is zero for an outline material, so that its alpha stays exactly the
    // one given.
    glUniform4f(litU.outline, o.r, o.g, o.b, !outline && m.HasColor("_OutlineColor") ? o.a : 0);
    // "_DepthShade" multiplies the colour more and more from "_DepthShadeFrom" to
    // "_DepthShadeTo" metres of view depth; smoothstep needs from < to, else it is off.
    const float from = m.GetFloat("_DepthShadeFrom"), to = m.GetFloat("_DepthShadeTo");
    // From 4 to 8 metres, a point at depth 6 is half way and gets half of the shade. When off, the
    // range sent is 0 to 1, because the shader evaluates smoothstep regardless and GLSL leaves it
    // undefined for an empty range.
    const bool shaded = m.HasColor("_DepthShade") && to > from;
    const Color shade = m.GetColor("_DepthShade", Color{1, 1, 1, 1});
    glUniform4f(litU.shade, outline ? 1.0f : 0.0f, shaded ? from : 0, shaded ? to : 1,
                shaded ? 1.0f : 0.0f);
    SetRgb(litU.shadeColor, shade);
    ++counters.materialBinds;
}

// Reads the scene's colour and writes it to framebuffer `to` (0 is the window) at the scene's own
// size, one pixel to one. The shader fetches by pixel position, so the two must match in size.
void GlRenderer::Impl::SmoothEdges(const gl::GpuTarget& scene, GLuint to) {
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    glViewport(0, 0, scene.width, scene.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(smooth.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    glUniform1i(smoothFrame, 0);
    // Pixel indices end one before the size: a frame 800 wide has its last column at 799. The
    // shader clamps to this because fetching outside a texture is undefined.
    glUniform2i(smoothLast, scene.width - 1, scene.height - 1);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counters.drawCalls;
    glBindVertexArray(0);
    // The scene is drawn into again next frame, so it should not stay bound as a texture
    // meanwhile.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
}

// Draws one camera's whole picture into `fbo` and leaves that framebuffer bound, which the
// read-back in RenderFrame depends on.
void GlRenderer::Impl::RenderCamera(Camera& camera, GLuint fbo, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    const RenderSettingsState& rs = RenderSettings::Get();
    // The aspect comes from the target rather than the window, so a 256 by 128 texture is drawn at
    // 2.0.
    const CameraView view =
        MakeCameraView(camera, static_cast<float>(width) / static_cast<float>(height));
    // glClear obeys the depth mask: if a previous pass had left it off, the old depth would
    // survive the clear.
    glDepthMask(GL_TRUE);
    const Color bg = camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Runs before the texts are prepared, since they are given the panels gathered here.
    BuildDrawQueue(renderers, view, queue, panels);
    texts->Prepare(worldTexts, view, panels);
    const bool sky = camera.clearToSky && rs.sky;
    DrawQueue(view, rs, sky);
    // Particles come after all meshes and texts and use the depth test DrawQueue enabled, so
    // opaque meshes hide them, while see-through ones never do.
    particles->Draw(systems, view);
}

void GlRenderer::Impl::WarmUp() {
    // Software GL turns a program into machine code at its first draw, for the state and the
    // target formats it is drawn with: one draw of each pass as the frame makes it, into a pixel
    // of the frame's own formats, takes those compiles out of the first frame (and lets them
    // run while the scene is built).
    const gl::GpuTarget& pixel = targets.Scene(1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, pixel.fbo);
    glViewport(0, 0, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderSettingsState& rs = RenderSettings::Get();
    CameraView view;
    DrawQuadUnderLit(view.viewProjection, rs);  // opaque
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawQuadUnderLit(view.viewProjection, rs);  // see-through
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawSky(view, rs);
    auto image = std::make_shared<UiImage>();
    image->width = image->height = 1;
    image->rgba = {255, 255, 255, 255};
    texts->WarmUp(image, view, rs);
    particles->WarmUp(view);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The edges and the interface go onto the window itself, whose formats may differ.
    SmoothEdges(pixel, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    UiDrawList list;
    list.quads.resize(2);
    // The same white pixel image serves the text pass above and this quad; the second quad stands
    // for a clipped one.
    list.quads[0].image = image;
    list.quads[1].clip = true;
    list.quads[1].clipRect = {0, 0, 1, 1};
    ui->Draw(list, 1, 1, targets);
    // The warm-up's draws must not show up in the figures. The counts of objects and buffer
    // allocations stay, because what they count lives on.
    counters.drawCalls = 0;
    counters.materialBinds = 0;
    // Waits here so that the work queued above is not left for the first real frame.
    glFinish();
}

// Leaves blending and depth writes as the caller set them, which lets WarmUp draw the same quad
// once opaque and once see-through. The material uniforms are written directly, so no material
// bind is counted.
void GlRenderer::Impl::DrawQuadUnderLit(const Mat4& viewProjection, const RenderSettingsState& rs) {
    if (!screenQuad) {
        // Corners in clip space (identity matrices), facing the eye like a wall does.
        screenQuad = std::make_shared<Mesh>();
        screenQuad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        screenQuad->normals.assign(4, Vec3{0, 0, -1});
        screenQuad->indices = {0, 1, 2, 0, 2, 3};
        screenQuad->RecalculateBounds();
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    const Mat4 identity;
    // The eye sits at z = -1, on the side the quad's normals point to, so the shader does not flip
    // them.
    UseLit(viewProjection, Vec3{0, 0, -1}, rs);
    const float normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(litU.model, 1, GL_FALSE, &identity.m[0][0]);
    glUniformMatrix3fv(litU.normalMatrix, 1, GL_FALSE, normalMatrix);
    glUniform4f(litU.color, 0.8f, 0.8f, 0.8f, 1);
    glUniform4f(litU.outline, 0, 0, 0, 0);
    glUniform4f(litU.shade, 0, 0, 1, 0);
    SetRgb(litU.shadeColor, Color{1, 1, 1, 1});
    const gl::GpuMesh& gpu = meshes.Get(*screenQuad, screenQuad);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because the unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

// `es` must be set before Build, which picks the shader prelude by it, and WarmUp needs the
// finished passes. On failure the half-built renderer is destroyed on return.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool es, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->impl_->es = es;
    if (!r->impl_->Build(error)) return nullptr;
    r->impl_->WarmUp();
    return r;
}

void GlRenderer::RenderFrame(Engine& engine, int width, int height, float dt) {
    Impl& m = *impl_;
    // A window without area skips the frame entirely: particles do not advance and a requested
    // capture stays pending.
    if (width <= 0 || height <= 0) return;
    m.counters.drawCalls = 0;
    m.counters.materialBinds = 0;
    // Counts before testing, so the first sweep falls on frame 120 and not on the very first
    // frame.
    if (++m.frame % kSweepEveryFrames == 0) {
        m.meshes.Sweep();
        m.targets.Sweep();
        m.images->Sweep();
    }
    engine.FindObjectsOfTypes(m.renderers, m.worldTexts, m.foundSystems, m.cameras);
    m.systems.clear();
    for (ParticleSystem* p : m.foundSystems) {
        if (!p->enabled()) continue;
        // Each enabled system advances once here, before any camera draws, so its speed does not
        // depend on the number of cameras and they all see the same moment. Disabled ones neither
        // move nor appear.
        p->Simulate(dt);
        m.systems.push_back(p);
    }
    OrderCameras(m.cameras);

    // Cameras with a target first, so the window's view can show what they drew.
    for (Camera* camera : m.cameras) {
        if (!camera->target) continue;
        RenderTexture& texture = *camera->target;
        gl::GpuTarget& target = m.targets.Get(camera->target);
        m.RenderCamera(*camera, target.fbo, target.width, target.height);
        // Reads the framebuffer still bound from RenderCamera, so this has to come before the next
        // camera binds its own.
        if (texture.readBack) gl::ReadPixelsTopFirst(target.width, target.height, texture.pixels);
        ++texture.renderedFrames;
    }
    const bool capture = m.captureRequested;
    // A captured frame is composed offscreen in place of the window and copied over at the end.
    const GLuint windowFbo = capture ? m.targets.Capture(width, height).fbo : 0;
    // The cameras draw into a frame of their own whose edges are smoothed onto the window before
    // the interface goes on top (text and icons keep their own crisp edges).
    const gl::GpuTarget& scene = m.targets.Scene(width, height);
    bool drewWindow = false;
    for (Camera* camera : m.cameras) {
        if (camera->target) continue;
        // Each call clears the scene first, so with several window cameras the last in order is
        // the one that stays visible.
        m.RenderCamera(*camera, scene.fbo, width, height);
        drewWindow = true;
    }
    if (drewWindow && QualitySettings::Preset().smoothEdges) {
        m.SmoothEdges(scene, windowFbo);
    } else if (drewWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo);
        glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
    glViewport(0, 0, width, height);
    // With no camera nothing has been copied to the window, so it is cleared here; otherwise the
    // interface would land on old contents.
    if (!drewWindow) {
        const Color bg = RenderSettings::Get().background;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    BuildUiDrawList(engine, width, height, m.uiList);
    m.ui->Draw(m.uiList, width, height, m.targets);

    // The picture is taken after the interface, so it includes it. Clearing the request makes one
    // request yield one picture, and the blit still puts the frame on the window.
    if (capture) {
        gl::ReadPixelsTopFirst(width, height, m.capture);
        m.captureWidth = width;
        m.captureHeight = height;
        m.captureReady = true;
        m.captureRequested = false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlRenderer::RenderEmptyFrame(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Color bg = RenderSettings::Get().background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The clear also resets depth to 1, which the quad at depth 0.5 needs in order to pass the test.
void GlRenderer::RenderQuadFrame(int width, int height) {
    RenderEmptyFrame(width, height);
    impl_->DrawQuadUnderLit(Mat4{}, RenderSettings::Get());
}

void GlRenderer::Finish() {
    glFinish();
}

void GlRenderer::RequestCapture() {
    impl_->captureRequested = true;
}

// Hands each picture out once; until a requested frame has been drawn it returns false and leaves
// the arguments alone. The swap avoids a copy and leaves the caller's old buffer for the next
// capture to reuse.
bool GlRenderer::TakeCapture(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!impl_->captureReady) return false;
    rgba.swap(impl_->capture);
    width = impl_->captureWidth;
    height = impl_->captureHeight;
    impl_->captureReady = false;
    return true;
}

const GlCounters& GlRenderer::counters() const {
    return impl_->counters;
}

std::string GlRenderer::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, for instance without a current context, and a std::string must
    // not be built from a null pointer.
    return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

}  // namespace pp
