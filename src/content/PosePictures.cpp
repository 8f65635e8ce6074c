/*
 * Turns the pose of a move into a small one-colour picture. A hidden rig is posed for the move,
 * the mesh triangles of the shown characters are flattened onto x and y, scaled into a square of
 * pixels, and handed to a paint callback that fills them with soft edges. One rig is reused and
 * posed again for each new move, while the resulting images stay in a static map keyed by move, so
 * a repeated request touches neither rig nor triangles.
 */
#include "content/PosePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "content/PlayerBuilder.h"
#include "content/PrototypeCache.h"
#include "content/WallHoleGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

constexpr float kMargin = 0.08f;                 // of the picture, on every side
const Color kFigure = Color::FromRgb(0xfff4d6);  // light, over the dark panel

using Triangle = std::array<Vec2, 3>;

GameObject* BuildRig(Engine& engine) {
    GameObject* holder = engine.CreatePrototype("PosePictureRig");
    BuildPlayer(engine, &holder->transform());
    return holder;
}

// The shown pieces' triangles seen from the front (x right, y up), in metres.
void CollectTriangles(const Transform& t, std::vector<Triangle>& out) {
    // Returning before the recursion drops the whole subtree, so children of a hidden piece are
    // not drawn either.
    if (!t.gameObject()->activeSelf()) return;
    if (auto* r = t.gameObject()->GetComponent<MeshRenderer>(); r && r->mesh()) {
        const Mesh& mesh = *r->mesh();
        const Mat4& m = t.localToWorldMatrix();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle tri;
            for (int k = 0; k < 3; ++k) {
                const Vec3 w = m.TransformPoint(mesh.vertices[mesh.indices[i + k]]);
                // Depth is dropped: the view has no perspective, and with a single colour it does
                // not matter which triangle lies in front.
                tri[k] = {w.x, w.y};
            }
            out.push_back(tri);
        }
    }
    for (int i = 0; i < t.childCount(); ++i)
        CollectTriangles(*t.GetChild(i), out);
}

// Twice the signed area of a, b, p, so the sign tells the side of the line. For a (0,0), b (1,0),
// p (0,1) it is 1.
float Side(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Both windings count, because triangles facing away from the viewer are collected too. A point
// exactly on an edge is inside.
bool Inside(const Triangle& t, Vec2 p) {
    const float s0 = Side(t[0], t[1], p), s1 = Side(t[1], t[2], p), s2 = Side(t[2], t[0], p);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// The triangles in the picture's pixels (y down), the figure centred and fitted with a margin.
std::vector<Triangle> Fit(const std::vector<Triangle>& metres, int size) {
    // Starts inverted so the first point sets both ends. With no triangles the span stays negative
    // and the result is an empty list, which paints a transparent picture.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Triangle& t : metres)
        for (const Vec2& p : t) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    if (span <= 0) return {};
    // One scale from the longer side keeps the proportions. At size 256 that side covers 256 *
    // 0.84, about 215 pixels, leaving about 20 on each end.
    const float scale = static_cast<float>(size) * (1 - 2 * kMargin) / span;
    const Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    std::vector<Triangle> pixels;
    pixels.reserve(metres.size());
    for (const Triangle& t : metres) {
        Triangle p;
        for (int k = 0; k < 3; ++k)
            p[k] = {size / 2.0f + (t[k].x - centre.x) * scale,
                    size / 2.0f - (t[k].y - centre.y) * scale};
        pixels.push_back(p);
    }
    return pixels;
}

// The callback owns its triangles, so it does not depend on the rig, which may hold another move's
// pose by the time it runs.
UiImageRef Paint(std::vector<Triangle> triangles, int size) {
    auto image = std::make_shared<UiImage>();
    image->PaintLater(size, size, [triangles = std::move(triangles)](UiImage& out) {
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        constexpr int kSamples = 3;  // per axis, for soft edges
        // One bit per sample, nine in all. A mask instead of a counter keeps overlapping triangles
        // from counting the same sample twice.
        std::vector<uint16_t> covered(static_cast<size_t>(out.width) * out.height, 0);
        for (const Triangle& t : triangles) {
            // The box is clamped to the image so that the indices below stay in range. The upper
            // ends need no rounding up: a maximum of 10.7 lies in pixel 10.
            const int x0 =
                std::max(0, static_cast<int>(std::floor(std::min({t[0].x, t[1].x, t[2].x}))));
            const int x1 =
                std::min(out.width - 1, static_cast<int>(std::max({t[0].x, t[1].x, t[2].x})));
            const int y0 =
                std::max(0, static_cast<int>(std::floor(std::min({t[0].y, t[1].y, t[2].y}))));
            const int y1 =
                std::min(out.height - 1, static_cast<int>(std::max({t[0].y, t[1].y, t[2].y})));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    uint16_t& mask = covered[static_cast<size_t>(y) * out.width + x];
                    for (int s = 0; s < kSamples * kSamples; ++s) {
                        // The sample number gives column s % 3 and row s / 3, each taken at the
                        // middle of its third: s = 5 lands at x + 0.83, y + 0.5.
                        const Vec2 p{x + (s % kSamples + 0.5f) / kSamples,
                                     y + (s / kSamples + 0.5f) / kSamples};
                        if (!(mask & (1u << s)) && Inside(t, p))
                            mask |= static_cast<uint16_t>(1u << s);
                    }
                }
        }
        for (size_t i = 0; i < covered.size(); ++i) {
            int n = 0;
            for (int s = 0; s < kSamples * kSamples; ++s)
                n += (covered[i] >> s) & 1;
            if (n == 0) continue;
            uint8_t* px = &out.rgba[i * 4];
            // The colour is the same at partly covered pixels and only alpha carries the coverage:
            // 3 of 9 samples give 85.
            px[0] = static_cast<uint8_t>(std::lround(kFigure.r * 255));
            px[1] = static_cast<uint8_t>(std::lround(kFigure.g * 255));
            px[2] = static_cast<uint8_t>(std::lround(kFigure.b * 255));
            px[3] = static_cast<uint8_t>(std::lround(255.0f * n / (kSamples * kSamples)));
        }
    });
    return image;
}

}  // namespace

UiImageRef PosePicture(Engine& engine, PlayerMode mode) {
    static std::map<PlayerMode, UiImageRef> pictures;  // pixels only: the same for every engine
    if (auto found = pictures.find(mode); found != pictures.end()) return found->second;
    static Handle<GameObject> rigCache;
    GameObject* holder = CachedPrototype(rigCache, engine, BuildRig);
    const SilhouetteRig rig = FindSilhouetteRig(holder->transform().GetChild(0)->gameObject());
    // Must come before the triangles are collected, since they are read from the world matrices
    // and the cached rig still holds the previous move's pose.
    PoseWithAnimators(rig, mode, kPosePictureSlide);
    std::vector<Triangle> triangles;
    // Starting at the children passes over the character's own active flag, so ShownCharacters
    // alone decides who is in the picture.
    for (GameObject* character : ShownCharacters(rig, mode))
        for (int i = 0; i < character->transform().childCount(); ++i)
            CollectTriangles(*character->transform().GetChild(i), triangles);
    UiImageRef picture = Paint(Fit(triangles, kPosePictureSize), kPosePictureSize);
    pictures[mode] = picture;
    return picture;
}

}  // namespace pp
