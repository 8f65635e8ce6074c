#include "content/WallHoleGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/geometry/PlaneMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

void CollectParts(Transform& t, std::vector<Transform*>& out) {
    if (!t.gameObject()->activeSelf()) return;
    out.push_back(&t);
    for (int i = 0; i < t.childCount(); ++i)
        CollectParts(*t.GetChild(i), out);
}

// The cells' staircase with every corner cut at `d` along its two edges: steps of one cell
// become straight slopes, long edges keep their corners nearly square.
Outline CutCorners(const Outline& loop, float d) {
    Outline out;
    out.reserve(loop.size() * 2);
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = loop[(i + n - 1) % n], q = loop[i], r = loop[(i + 1) % n];
        auto toward = [&](Vec2 to) {
            const Vec2 e = to - q;
            const float l = std::sqrt(e.x * e.x + e.y * e.y);
            return l > 0 ? q + e * (std::min(d, l * 0.5f) / l) : q;
        };
        const Vec2 a = toward(p), b = toward(r);
        if (out.empty() || !(out.back() == a)) out.push_back(a);
        out.push_back(b);
    }
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Each point pulled toward its neighbours, by at most `reach` in all: the slopes of uneven steps
// become straight while the outline stays within a fraction of a cell of the body.
void Relax(Outline& loop, int passes, float reach) {
    const size_t n = loop.size();
    if (n < 4) return;
    Outline next(n);
    for (int k = 0; k < passes; ++k) {
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = loop[(i + n - 1) % n], q = loop[i], r = loop[(i + 1) % n];
            Vec2 d = (p + q * 2 + r) * 0.25f - q;
            const float l = std::sqrt(d.x * d.x + d.y * d.y);
            if (l > reach) d = d * (reach / l);  // long edges keep their corners
            next[i] = q + d;
        }
        loop.swap(next);
    }
}

// Closed and convex: every face's plane has the whole mesh on one side (either winding).
bool IsClosedConvex(const Mesh& mesh) {
    const std::vector<Vec3>& v = mesh.vertices;
    if (v.empty() || mesh.indices.size() < 12) return false;  // fewer than four faces
    Vec3 lo = v[0], hi = v[0];
    for (const Vec3& p : v) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const float tolerance = 1e-4f * (hi - lo).Length();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) return false;
        const Vec3 u = v[b] - v[a], w = v[c] - v[a];
        Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        const float length = n.Length();
        if (length == 0) continue;  // a sliver has no plane to be on the side of
        n = n * (1 / length);
        float below = 0, above = 0;
        for (const Vec3& p : v) {
            const float d = n.Dot(p - v[a]);
            below = std::min(below, d);
            above = std::max(above, d);
        }
        if (below < -tolerance && above > tolerance) return false;
    }
    // Four faces need not close a volume (a flat strip): it must also have depth.
    const Vec3 extent = hi - lo;
    return extent.x > tolerance && extent.y > tolerance && extent.z > tolerance;
}

// Whether every corner of `inner` lies inside the closed convex `outer` (in one frame), deeper
// than `margin` (far past rounding): a piece of clothing over its bone.
bool ContainedIn(const Mesh& inner, const Mesh& outer, float margin) {
    const std::vector<Vec3>& v = outer.vertices;
    Vec3 centre{};
    for (const Vec3& p : v)
        centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(v.size()));
    for (size_t i = 0; i + 2 < outer.indices.size(); i += 3) {
        const Vec3 a = v[outer.indices[i]], b = v[outer.indices[i + 1]],
                   c = v[outer.indices[i + 2]];
        Vec3 n = (b - a).Cross(c - a);
        const float length = n.Length();
        if (length == 0) continue;
        n = n * (1 / length);
        if (n.Dot(centre - a) > 0) n = n * -1.0f;  // outward
        for (const Vec3& p : inner.vertices)
            if (n.Dot(p - a) > -margin) return false;
    }
    return true;
}

// Drops the points well inside the quadrilateral of the leftmost, lowest, rightmost and
// highest ones: they cannot be corners of the hull, and the hull sorts what is left.
void DropInnerPoints(std::vector<Vec2>& points) {
    if (points.size() < 8) return;
    Vec2 left = points[0], right = points[0], low = points[0], high = points[0];
    for (Vec2 p : points) {
        if (p.x < left.x) left = p;
        if (p.x > right.x) right = p;
        if (p.y < low.y) low = p;
        if (p.y > high.y) high = p;
    }
    const Vec2 quad[4] = {left, low, right, high};  // counter-clockwise
    const float extent = std::max(right.x - left.x, high.y - low.y);
    const float depth = 1e-4f * extent * extent;  // of twice a triangle's area: past rounding
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](Vec2 p) {
                                    for (int e = 0; e < 4; ++e)
                                        if (Cross(quad[e], quad[(e + 1) % 4], p) <= depth)
                                            return false;
                                    return true;
                                }),
                 points.end());
}

bool IsIdentity(const Transform& t) {
    return t.localPosition() == Vec3{} && t.localRotation() == Quat::Identity() &&
           t.localScale() == Vec3::One();
}

}  // namespace

SilhouetteRig FindSilhouetteRig(GameObject* player) {
    SilhouetteRig rig;
    rig.player = player;
    Transform& root = player->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject* child = root.GetChild(i)->gameObject();
        if (child->GetComponent<Animator>()) rig.characters.push_back(child);
    }
    return rig;
}

std::vector<GameObject*> ShownCharacters(const SilhouetteRig& rig, PlayerMode mode) {
    std::vector<GameObject*> shown;
    const bool both = PlayerModeUtils::isDoublePlayerMode(mode);
    for (size_t i = 0; i < rig.characters.size(); ++i)
        if (i == 0 || both) shown.push_back(rig.characters[i]);
    return shown;
}

void PoseWithAnimators(const SilhouetteRig& rig, PlayerMode mode, float s) {
    const std::string state = PlayerModeUtils::getAnimationName(mode);
    for (GameObject* character : ShownCharacters(rig, mode)) {
        auto* animator = character->GetComponent<Animator>();
        if (!animator->IsInState(state)) animator->Play(state);
        animator->SetFloat("flipTime", s);
        animator->Evaluate();
    }
}

WallHoleGenerator::WallHoleGenerator(SilhouetteRig rig, PoseFunction pose, HoleSettings settings,
                                     WallSize size)
    : rig_(std::move(rig)),
      pose_(std::move(pose)),
      settings_(settings),
      size_(size),
      grid_({-size.width * 0.5f, 0}, {size.width * 0.5f, size.height}, settings.cell) {}

const WallHoleGenerator::MeshOutline& WallHoleGenerator::OutlineOf(const MeshRef& mesh) {
    for (const auto& o : outlines_)
        if (o->mesh == mesh) return *o;
    auto o = std::make_unique<MeshOutline>();
    o->mesh = mesh;
    const std::vector<Vec3>& v = mesh->vertices;
    for (uint32_t i = 0; i < v.size(); ++i)
        if (std::find_if(o->corners.begin(), o->corners.end(),
                         [&](uint32_t k) { return v[k] == v[i]; }) == o->corners.end())
            o->corners.push_back(i);
    o->convex = IsClosedConvex(*mesh);
    outlines_.push_back(std::move(o));
    return *outlines_.back();
}

void WallHoleGenerator::Select(PlayerMode mode) {
    // Shown characters only; the others are hidden as the player hides them in this mode.
    const std::vector<GameObject*> shown = ShownCharacters(rig_, mode);
    for (GameObject* c : rig_.characters)
        c->SetActive(std::find(shown.begin(), shown.end(), c) != shown.end());
    parts_.clear();
    std::vector<Transform*> transforms;
    for (GameObject* c : shown)
        CollectParts(c->transform(), transforms);
    for (Transform* t : transforms) {
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        if (r && r->mesh()) parts_.push_back({t, &OutlineOf(r->mesh()), nullptr});
    }
    // A part inside another one fixed to it (a bone under the clothing on it) adds nothing.
    for (Part& inner : parts_) {
        if (!inner.outline->convex) continue;
        for (const Part& outer : parts_) {
            if (&outer == &inner || outer.coveredBy || !outer.outline->convex) continue;
            const Transform* child = outer.transform->parent() == inner.transform ? outer.transform
                                     : inner.transform->parent() == outer.transform
                                         ? inner.transform
                                         : nullptr;
            if (!child || !IsIdentity(*child) || !Covers(*outer.outline, *inner.outline)) continue;
            inner.coveredBy = child;
            break;
        }
    }
}

bool WallHoleGenerator::Covers(const MeshOutline& outer, const MeshOutline& inner) {
    for (const auto& [pair, covers] : covering_)
        if (pair.first == &outer && pair.second == &inner) return covers;
    const bool covers = ContainedIn(*inner.mesh, *outer.mesh, kCoverMargin);
    covering_.push_back({{&outer, &inner}, covers});
    return covers;
}

void WallHoleGenerator::Stamp() {
    const Transform& root = rig_.player->transform();
    const Vec3 origin = root.position();
    const Quat toRoot = root.rotation().Inverse();
    // A rig standing at the origin (as the catalogue's does) has the wall's frame: x and y of
    // the world point are the point on the wall, and z need not be worked out.
    const bool atOrigin = origin == Vec3{} && toRoot == Quat::Identity();
    const Mat4* m = nullptr;
    auto onWall = [&](Vec3 local) {
        if (atOrigin) {
            const auto& c = m->m;
            return Vec2{c[0][0] * local.x + c[1][0] * local.y + c[2][0] * local.z + c[3][0],
                        c[0][1] * local.x + c[1][1] * local.y + c[2][1] * local.z + c[3][1]};
        }
        const Vec3 p = toRoot * (m->TransformPoint(local) - origin);
        return Vec2{p.x, p.y};
    };
    for (const Part& part : parts_) {
        // Still inside the part it was found in, unless the pose moved it off.
        if (part.coveredBy && IsIdentity(*part.coveredBy)) continue;
        const Mesh& mesh = *part.outline->mesh;
        m = &part.transform->localToWorldMatrix();
        if (part.outline->convex) {
            // A closed convex part covers exactly the hull of its corners seen along +z.
            projected_.clear();
            for (uint32_t i : part.outline->corners)
                projected_.push_back(onWall(mesh.vertices[i]));
            DropInnerPoints(projected_);
            ConvexHullInto(projected_, hull_);
            grid_.FillConvex(hull_);
            continue;
        }
        // Any other part triangle by triangle, both ways round: an open part (a cape, a brim)
        // covers its outline with one side only.
        projected_.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            projected_[i] = onWall(mesh.vertices[i]);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            if (a >= projected_.size() || b >= projected_.size() || c >= projected_.size())
                continue;
            grid_.FillTriangle(projected_[a], projected_[b], projected_[c]);
        }
    }
}

WallShape WallHoleGenerator::Generate(PlayerMode mode, float v) {
    Select(mode);
    grid_.Clear();
    const int steps = static_cast<int>(std::lround(settings_.sweep / settings_.sweepStep));
    for (int k = -steps; k <= steps; ++k) {
        const float s = Clamp01(v + k * settings_.sweepStep);
        pose_(rig_, mode, s);
        Stamp();
    }

    WallShape shape;
    std::vector<Outline> loops = grid_.Trace();
    for (Outline& loop : loops) {
        loop = CutCorners(loop, settings_.cell * 0.5f);
        Relax(loop, 2, settings_.cell * 0.2f);
        CleanOutline(loop, settings_.smoothing);
    }
    const std::vector<Region> grown = GrowOutlines(loops, settings_.margin, settings_.smoothing);
    for (const Region& r : grown) {
        // A gap the body encloses (an arm on the hip) would leave a floating piece of wall.
        Outline outline = r.outer;
        CleanOutline(outline, settings_.smoothing);
        if (outline.size() >= 3) shape.hole.push_back(std::move(outline));
    }
    const float hw = size_.width * 0.5f;
    const Outline panel = {{-hw, 0}, {hw, 0}, {hw, size_.height}, {-hw, size_.height}};
    shape.solid = Subtract({panel}, shape.hole);
    for (Region& r : shape.solid) {
        CleanOutline(r.outer, settings_.smoothing * 0.5f);
        for (Outline& h : r.holes)
            CleanOutline(h, settings_.smoothing * 0.5f);
    }
    return shape;
}

}  // namespace pp
