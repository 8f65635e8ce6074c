#include "content/WallHoleGenerator.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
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

void WallHoleGenerator::Select(PlayerMode mode) {
    // Shown characters only; the others are hidden as the player hides them in this mode.
    const std::vector<GameObject*> shown = ShownCharacters(rig_, mode);
    for (GameObject* c : rig_.characters)
        c->SetActive(std::find(shown.begin(), shown.end(), c) != shown.end());
    parts_.clear();
    markers_.clear();
    std::vector<Transform*> transforms;
    for (GameObject* c : shown) {
        CollectParts(c->transform(), transforms);
        std::vector<Transform*> points = Player::FindRayCastInChildren(&c->transform());
        markers_.insert(markers_.end(), points.begin(), points.end());
    }
    for (Transform* t : transforms) {
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        if (r && r->mesh()) parts_.push_back({t, r});
    }
}

void WallHoleGenerator::Stamp() {
    const Transform& root = rig_.player->transform();
    const Vec3 origin = root.position();
    const Quat toRoot = root.rotation().Inverse();
    auto onWall = [&](Vec3 world) {
        const Vec3 p = toRoot * (world - origin);
        return Vec2{p.x, p.y};
    };
    for (const Part& part : parts_) {
        const Mesh& mesh = *part.renderer->mesh();
        const Mat4& m = part.transform->localToWorldMatrix();
        scratch_.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            scratch_[i] = m.TransformPoint(mesh.vertices[i]);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            if (a >= scratch_.size() || b >= scratch_.size() || c >= scratch_.size()) continue;
            // Closed parts cover their outline twice, once with their front and once with their
            // back faces: the triangles facing one way are enough.
            const Vec2 pa = onWall(scratch_[a]), pb = onWall(scratch_[b]), pc = onWall(scratch_[c]);
            if ((pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y) < 0) continue;
            grid_.FillTriangle(pa, pb, pc);
        }
    }
    for (Transform* marker : markers_)
        grid_.FillDisc(onWall(marker->position()), settings_.markerRadius);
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
    pose_(rig_, mode, v);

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
