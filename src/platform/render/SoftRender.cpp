/*
 * Draws triangles on the CPU into a supersampled colour and depth buffer, then averages that
 * buffer down to RGBA8 bytes. The sky or the flat background is painted over the whole buffer
 * first, because triangles overwrite it wherever they pass the depth test. Each triangle goes to
 * world space, gets one flat lit colour, is expressed along the camera's axes, cut at the near
 * plane and filled as a fan. Grounding and fog depend on a sample's height and depth, so they are
 * worked out per sample during the fill.
 */
#include "platform/render/SoftRender.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace pp {
namespace {

// A triangle corner after the camera transform. The world height travels along because grounding
// needs it and camera space no longer holds it.
struct Vertex {
    Vec3 view;  // camera space: x right, y up, z along the view
    float worldY;
};

// Sizes count samples, not output pixels. Both arrays are row-major with the top row first, and
// depth holds camera-space z, infinite where no triangle has landed.
struct Target {
    int width, height;
    std::vector<Vec3> color;
    std::vector<float> depth;
};

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// Needs lo < hi, as their difference is the divisor. SmoothStep(0, 0.9, 0.225) has t = 0.25 and
// gives 0.0625 * 2.5, about 0.156.
float SmoothStep(float lo, float hi, float x) {
    const float t = Clamp01((x - lo) / (hi - lo));
    return t * t * (3 - 2 * t);
}

// The lit colour of a face before fog and grounding, as the lit shader works it out.
struct FaceLight {
    Vec3 lightDirection, lightColor, ambientSky, ambientGround;
};

// The sun's intensity is folded into lightColor here, so LitFace must not apply it again. The
// ground ambient takes a little of the sun's colour without that intensity.
FaceLight MakeLight(const RenderSettingsState& rs) {
    const Color sun = rs.sunColor, a = rs.ambient;
    const float k = rs.sunIntensity;
    return {
        rs.sunDirection.Normalized(),
        {sun.r * k, sun.g * k, sun.b * k},
        Rgb(a),
        {a.r * 0.55f + sun.r * 0.08f, a.g * 0.55f + sun.g * 0.06f, a.b * 0.55f + sun.b * 0.04f}};
}

Vec3 LitFace(const FaceLight& l, Vec3 base, Vec3 n, Vec3 toEye) {
    if (n.Dot(toEye) < 0) n = -n;  // double-sided
    // Wrapped diffuse: a face toward the sun gets 1, one edge-on to it 0.5 squared = 0.25, and one
    // turned away 0, so shading fades past the edge instead of stopping there.
    float wrap = n.Dot(l.lightDirection) * 0.5f + 0.5f;
    wrap *= wrap;
    const Vec3 ambient = Mix(l.ambientGround, l.ambientSky, n.y * 0.5f + 0.5f);
    // The rim term is 0 on a face seen head-on and nears 1 at a grazing angle.
    const float fresnel = std::pow(1.0f - Clamp01(n.Dot(toEye)), 3.0f);
    return base.Scaled(ambient + l.lightColor * wrap) + Vec3{0.08f, 0.08f, 0.08f} * fresnel;
}

// Cuts the polygon to the part in front of the near plane (at most one more corner).
int ClipNear(const Vertex* in, int count, float nearZ, Vertex* out) {
    // A triangle leaves 0, 3 or 4 corners, so `out` needs room for count + 1. Corners keep their
    // order around the polygon, which the caller's fan relies on.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        const bool aIn = a.view.z >= nearZ, bIn = b.view.z >= nearZ;
        if (aIn) out[n++] = a;
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so the divisor is not zero. With nearZ
            // 0.1, a at z 0.3 and b at z -0.1, t is -0.2 / -0.4 = 0.5.
            const float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
            out[n++] = {a.view + (b.view - a.view) * t, a.worldY + (b.worldY - a.worldY) * t};
        }
    }
    return n;
}

// Maps camera space to sample coordinates, with y growing downward. It divides by z, so points
// must be clipped to a positive z first. A point on the view axis lands at the middle, and x = z *
// tanX lands on the right edge.
struct Projector {
    float tanY, tanX, width, height;
    Vec2 operator()(Vec3 v) const {
        return {(v.x / (v.z * tanX) * 0.5f + 0.5f) * width,
                (0.5f - v.y / (v.z * tanY) * 0.5f) * height};
    }
};

// One triangle of screen points; depth and height are interpolated through 1/z, so they stay
// true under perspective.
void FillTriangle(Target& t, const Vertex (&v)[3], const Vec2 (&p)[3], Vec3 lit, float upright,
                  const FogTerms& fog, Vec3 fogColor) {
    // Twice the signed area; the sign follows the winding. Dividing the edge terms by it makes the
    // weights inside positive for either winding, and a sliver near zero is dropped before that
    // division.
    const float area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::abs(area) < 1e-8f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 =
        std::min(t.width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 =
        std::min(t.height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    // 1/z varies linearly across the screen while z does not, so the weights below blend the
    // reciprocals.
    const float invZ[3] = {1 / v[0].view.z, 1 / v[1].view.z, 1 / v[2].view.z};
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            float w[3];
            for (int i = 0; i < 3; ++i) {
                const Vec2 a = p[(i + 1) % 3], b = p[(i + 2) % 3];
                // The weight of corner i comes from the edge opposite it: 1 at the corner, 0 on
                // that edge. The three add up to 1.
                w[i] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
            }
            // A weight of exactly 0 passes, so a sample on an edge shared by two triangles is not
            // left as a hole; the depth test settles which one stays.
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            const float iz = w[0] * invZ[0] + w[1] * invZ[1] + w[2] * invZ[2];
            const float z = 1 / iz;
            const size_t at = static_cast<size_t>(y) * t.width + x;
            // On equal depth the triangle drawn earlier stays.
            if (z >= t.depth[at]) continue;
            t.depth[at] = z;
            // The heights were blended as worldY / z, so multiplying by z brings back the height
            // itself.
            const float worldY = (w[0] * v[0].worldY * invZ[0] + w[1] * v[1].worldY * invZ[1] +
                                  w[2] * v[2].worldY * invZ[2]) *
                                 z;
            // Darkens upright faces near world height 0 by up to a fifth. With upright 1 the
            // factor is 0.8 at height 0, 0.9 at 0.45 and 1 from 0.9 up.
            const float grounding = 1.0f - 0.2f * upright * (1.0f - SmoothStep(0.0f, 0.9f, worldY));
            const Vec3 surface = lit * grounding;
            // Clamped before the fog is mixed in, so an over-bright surface does not burn through
            // it.
            const Vec3 clamped{std::min(surface.x, 1.0f), std::min(surface.y, 1.0f),
                               std::min(surface.z, 1.0f)};
            // A factor of 1 keeps the surface colour and 0 leaves pure fog.
            t.color[at] = Mix(fogColor, clamped, FogFactor(fog, z));
        }
    }
}

}  // namespace

std::vector<uint8_t> SoftRender(const std::vector<SoftDraw>& draws, const SoftCamera& camera,
                                const RenderSettingsState& look, int width, int height,
                                int supersample) {
    // Anything below 1 counts as 1. The factor applies to both axes, so 2 means four samples per
    // pixel.
    const int s = std::max(1, supersample);
    Target t{width * s, height * s, {}, {}};
    const size_t samples = static_cast<size_t>(t.width) * t.height;
    t.depth.assign(samples, std::numeric_limits<float>::infinity());
    t.color.resize(samples);

    const Vec3 forward = camera.rotation * Vec3::Forward();
    const Vec3 right = camera.rotation * Vec3::Right();
    const Vec3 up = camera.rotation * Vec3::Up();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // The limits keep the tangent finite and above zero, since the projector divides by it. A 40
    // degree view gives tan(20°), about 0.364.
    const float tanY = std::tan(Clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    const Projector project{tanY, tanY * aspect, static_cast<float>(t.width),
                            static_cast<float>(t.height)};

    // The sky, by the height of the view direction through each row's middle (as the sky pass).
    const Vec3 top = Rgb(look.skyTop), bottom = Rgb(look.skyBottom), flat = Rgb(look.background);
    for (int y = 0; y < t.height; ++y) {
        // Runs from near 1 in the top row to near -1 in the bottom one; four rows would give 0.75,
        // 0.25, -0.25 and -0.75.
        const float ndcY = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height) * 2;
        for (int x = 0; x < t.width; ++x) {
            Vec3 c = flat;
            if (look.sky) {
                const float ndcX =
                    (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width) * 2 - 1;
                // The ray through the sample on a plane one unit ahead, whose half height is tanY.
                // It is worked out per sample because its slope changes along a row too.
                const Vec3 dir =
                    (forward + right * (ndcX * tanY * aspect) + up * (ndcY * tanY)).Normalized();
                // Fully skyBottom up to a slope of -0.05, just under the horizon, fully skyTop
                // from 0.45, and an even mix at 0.2.
                c = Mix(bottom, top, SmoothStep(-0.05f, 0.45f, dir.y));
            }
            t.color[static_cast<size_t>(y) * t.width + x] = c;
        }
    }

    const FaceLight light = MakeLight(look);
    const FogTerms fog = MakeFogTerms(look);
    const Vec3 fogColor = Rgb(look.fogColor);
    // A floor above zero, so that clipped corners can be divided by their z.
    const float nearZ = std::max(camera.nearClip, 1e-3f);
    for (const SoftDraw& draw : draws) {
        if (!draw.mesh) continue;
        draw.mesh->Realize();
        const Mesh& mesh = *draw.mesh;
        const Vec3 tint = Rgb(draw.tint);
        // One or two indices left over at the end make no triangle and are ignored.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec3 world[3];
            Vec3 base{};
            Vertex corners[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t index = mesh.indices[i + k];
                world[k] = draw.world.TransformPoint(mesh.vertices[index]);
                const Color c = index < mesh.colors.size() ? mesh.colors[index] : Color{};
                // The three corner colours are averaged, as a face is drawn in a single base
                // colour.
                base += Rgb(c) / 3.0f;
                const Vec3 d = world[k] - camera.position;
                // Dot products with the camera's axes give camera space without building a view
                // matrix.
                corners[k] = {{d.Dot(right), d.Dot(up), d.Dot(forward)}, world[k].y};
            }
            // Taken from the corner positions, not from the mesh's own normals, so each triangle
            // is shaded flat.
            const Vec3 n = (world[1] - world[0]).Cross(world[2] - world[0]).Normalized();
            const Vec3 centre = (world[0] + world[1] + world[2]) / 3.0f;
            const Vec3 lit =
                LitFace(light, base.Scaled(tint), n, (camera.position - centre).Normalized());
            // 1 for a wall, 0 for a floor or ceiling; the absolute value makes the winding
            // irrelevant.
            const float upright = 1.0f - std::max(std::abs(n.y), 0.0f);
            Vertex clipped[4];
            const int count = ClipNear(corners, 3, nearZ, clipped);
            // Four corners become triangles 0-1-2 and 0-2-3. A triangle wholly behind the near
            // plane leaves count 0 and the loop does not run.
            for (int k = 1; k + 1 < count; ++k) {
                const Vertex tri[3] = {clipped[0], clipped[k], clipped[k + 1]};
                const Vec2 points[3] = {project(tri[0].view), project(tri[1].view),
                                        project(tri[2].view)};
                FillTriangle(t, tri, points, lit, upright, fog, fogColor);
            }
        }
    }

    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // Each output pixel is the plain mean of its s * s block of samples.
    const float share = 1.0f / static_cast<float>(s * s);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vec3 sum{};
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    sum += t.color[static_cast<size_t>(y * s + dy) * t.width + (x * s + dx)];
            sum *= share;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Rounded to the nearest step rather than cut off: 0.5 * 255 = 127.5 becomes 128.
            out[0] = static_cast<uint8_t>(std::lround(Clamp01(sum.x) * 255));
            out[1] = static_cast<uint8_t>(std::lround(Clamp01(sum.y) * 255));
            out[2] = static_cast<uint8_t>(std::lround(Clamp01(sum.z) * 255));
            out[3] = 255;
        }
    }
    return rgba;
}

}  // namespace pp
