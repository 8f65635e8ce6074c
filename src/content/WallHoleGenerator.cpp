/*
 * Poses a character rig at a run of slide values and records each pose as plain data, from which a
 * WallCutter cuts the wall's hole. Capture selects the parts once for the mode, then poses the rig
 * and reads the part matrices step by step; Generate hands the result straight to the cutter.
 * Outlines, and which mesh covers which, are remembered across calls, and the selected parts point
 * into that store.
 */
#include "content/WallHoleGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// Parent before children. An inactive object ends the descent, so its whole subtree is left out,
// even a child that is active itself.
void CollectParts(Transform& t, std::vector<Transform*>& out) {
    if (!t.gameObject()->activeSelf()) return;
    out.push_back(&t);
    for (int i = 0; i < t.childCount(); ++i)
        CollectParts(*t.GetChild(i), out);
}

// Whether every corner of `inner` lies inside the closed convex `outer` (in one frame), deeper
// than `margin` (far past rounding): a piece of clothing over its bone.
bool ContainedIn(const Mesh& inner, const Mesh& outer, float margin) {
    const std::vector<Vec3>& v = outer.vertices;
    Vec3 centre{};
    for (const Vec3& p : v)
        centre = centre + p;
    // The average of a convex body's vertices lies inside it, so it can tell a plane's outer side
    // whatever the winding. Select asks only about convex outlines, which have vertices and valid
    // indices.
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

// These are local values: when they hold, the object's frame is its parent's, and the two meshes'
// vertices can be compared as they are.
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
        // Set before Evaluate, since Capture reads the matrices as soon as the pose function
        // returns.
        animator->SetFloat("flipTime", s);
        animator->Evaluate();
    }
}

WallHoleGenerator::WallHoleGenerator(SilhouetteRig rig, PoseFunction pose, HoleSettings settings,
                                     WallSize size)
    : rig_(std::move(rig)), pose_(std::move(pose)), cutter_(settings, size) {}

const WallHoleGenerator::Outlined& WallHoleGenerator::OutlineOf(const MeshRef& mesh) {
    for (const Outlined& o : outlines_)
        if (o.mesh == mesh) return o;
    // The deque keeps its elements in place when one is added at the end, so the pointers in
    // parts_ and covering_ stay good.
    outlines_.push_back({mesh, MakePartOutline(*mesh)});
    return outlines_.back();
}

void WallHoleGenerator::Select(PlayerMode mode) {
    // Shown characters only; the others are hidden as the player hides them in this mode.
    const std::vector<GameObject*> shown = ShownCharacters(rig_, mode);
    // Must come before the collecting: CollectParts turns back at an inactive object, so a
    // character hidden for an earlier mode would give no parts.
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
        if (!inner.outlined->outline->convex) continue;
        for (const Part& outer : parts_) {
            if (&outer == &inner || outer.coveredBy || !outer.outlined->outline->convex) continue;
            // Only parent and child qualify, either way round. The link is judged in the pose the
            // rig has on entry; a cover missed here only means one more part to stamp.
            const Transform* child = outer.transform->parent() == inner.transform ? outer.transform
                                     : inner.transform->parent() == outer.transform
                                         ? inner.transform
                                         : nullptr;
            if (!child || !IsIdentity(*child) || !Covers(*outer.outlined, *inner.outlined))
                continue;
            inner.coveredBy = child;
            break;
        }
    }
}

bool WallHoleGenerator::Covers(const Outlined& outer, const Outlined& inner) {
    for (const auto& [pair, covers] : covering_)
        if (pair.first == &outer && pair.second == &inner) return covers;
    const bool covers = ContainedIn(*inner.mesh, *outer.mesh, kCoverMargin);
    covering_.push_back({{&outer, &inner}, covers});
    return covers;
}

WallPoses WallHoleGenerator::Capture(PlayerMode mode, float v) {
    Select(mode);
    WallPoses poses;
    // Shares every outline met so far, not just this mode's, so the raw pointers in the poses stay
    // good without the generator.
    for (const Outlined& o : outlines_)
        poses.outlines.push_back(o.outline);
    const HoleSettings& settings = cutter_.settings();
    // Rounded, as the quotient may fall just below a whole number. With 0.025 and 0.025 / 3 it is
    // 3, so k runs from -3 to 3: seven poses.
    const int steps = static_cast<int>(std::lround(settings.sweep / settings.sweepStep));
    const Transform& root = rig_.player->transform();
    for (int k = -steps; k <= steps; ++k) {
        // Near the ends poses repeat: at v = 0 the steps -3 to 0 all give s = 0, which fills the
        // same cells again.
        const float s = Clamp01(v + k * settings.sweepStep);
        pose_(rig_, mode, s);
        SweepPose& pose = poses.poses.emplace_back();
        pose.origin = root.position();
        pose.toRoot = root.rotation().Inverse();
        for (const Part& part : parts_) {
            // Still inside the part it was found in, unless the pose moved it off.
            if (part.coveredBy && IsIdentity(*part.coveredBy)) continue;
            pose.parts.push_back(
                {part.outlined->outline.get(), part.transform->localToWorldMatrix()});
        }
    }
    return poses;
}

WallShape WallHoleGenerator::Generate(PlayerMode mode, float v) {
    return cutter_.Cut(Capture(mode, v));
}

}  // namespace pp
