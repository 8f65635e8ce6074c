#include "content/WallObstacles.h"

#include <algorithm>
#include <vector>

#include "content/ObstacleBehaviours.h"
#include "content/ObstacleModels.h"
#include "content/StencilCatalogue.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

constexpr float kLowBody = 0.5f;       // the hole below this is where the legs pass
constexpr float kFaceCell = 0.02f;     // the grid the ray face is fitted on
constexpr float kMinFaceArea = 0.01f;  // m² of hole behind a face for the rays to meet it

struct Box2 {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    bool empty() const { return x0 > x1; }
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
};

// Where the legs pass through the hole, or the middle of the hole when the body is in the air.
float PathX(const WallShape& shape) {
    Box2 low, all;
    for (const Outline& o : shape.hole)
        for (Vec2 p : o) {
            all.Add(p.x, p.y);
            if (p.y < kLowBody) low.Add(p.x, p.y);
        }
    const Box2& use = low.empty() ? all : low;
    return use.empty() ? 0 : std::clamp((use.x0 + use.x1) * 0.5f, -1.0f, 1.0f);
}

// How far the hole reaches out on the side `side` (+1 right, -1 left).
float HoleReach(const WallShape& shape, float side) {
    float reach = 0;
    for (const Outline& o : shape.hole)
        for (Vec2 p : o)
            reach = std::max(reach, p.x * side);
    return reach;
}

// The largest rectangle of the face (in wall coordinates) with the hole all behind it, a cell in
// from the hole's edge, and a ray of the body posed at the wall's slide value crossing it: the
// body meets the obstacle, and a ray meeting it would have passed through the hole, so the
// obstacle never spares a pose the wall would stop. Found on a grid, as the widest run of
// columns under each column's run of cells in the hole.
Box2 FaceOverHole(const WallTemplateShape& wall, const Box2& face, float* area) {
    const int nx = static_cast<int>((face.x1 - face.x0) / kFaceCell);
    const int ny = static_cast<int>((face.y1 - face.y0) / kFaceCell);
    std::vector<int> heights(static_cast<size_t>(std::max(nx, 0)), 0);
    const auto height = [&](int i) { return heights[static_cast<size_t>(i)]; };
    // A ray starting inside the face, or past it, does not meet it.
    const float faceFront = kJudgedAhead - kObstacleBackGap - kObstacleRayFaceDepth - kFaceCell;
    const auto crossed = [&](const Box2& r) {
        for (Vec3 p : wall.rayPoints)
            if (p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1 && p.z < faceFront)
                return true;
        return false;
    };
    int bestArea = 0;
    Box2 best;
    for (int j = 0; j < ny; ++j) {
        const float y = face.y0 + (j + 0.5f) * kFaceCell;
        for (int i = 0; i < nx; ++i) {
            const float x = face.x0 + (i + 0.5f) * kFaceCell;
            const WallShape& s = wall.shape;
            const bool in = InHole(s, {x - kFaceCell, y}) && InHole(s, {x + kFaceCell, y}) &&
                            InHole(s, {x, y - kFaceCell}) && InHole(s, {x, y + kFaceCell});
            heights[static_cast<size_t>(i)] = in ? height(i) + 1 : 0;
        }
        for (int i = 0; i < nx; ++i) {
            const int h = height(i);
            if (h == 0 || h * nx <= bestArea) continue;
            int l = i, r = i;
            while (l > 0 && height(l - 1) >= h)
                --l;
            while (r + 1 < nx && height(r + 1) >= h)
                ++r;
            if (h * (r - l + 1) <= bestArea) continue;
            Box2 rect;
            rect.Add(face.x0 + l * kFaceCell, face.y0 + (j - h + 1) * kFaceCell);
            rect.Add(face.x0 + (r + 1) * kFaceCell, face.y0 + (j + 1) * kFaceCell);
            if (!crossed(rect)) continue;
            bestArea = h * (r - l + 1);
            best = rect;
        }
    }
    *area = static_cast<float>(bestArea) * kFaceCell * kFaceCell;
    return best;
}

std::vector<ObstacleKind> KindsOf(Environment environment, ObstacleRole role) {
    std::vector<ObstacleKind> out;
    for (ObstacleKind kind : ObstaclesOf(environment))
        if (ObstacleInfoOf(kind).role == role) out.push_back(kind);
    return out;
}

GameObject* Place(Transform& group, ObstacleKind kind, Vec3 at) {
    Engine& engine = group.gameObject()->engine();
    GameObject* obstacle = engine.Instantiate(*BuildObstacleTemplate(engine, kind), &group);
    obstacle->transform().SetLocalPositionAndRotation(at, Quat::Identity());
    return obstacle;
}

// A crashable under the hole, its ray face shrunk to the part with the hole behind it; false
// when the body passes clear of it (there would be nothing for the rays to meet).
bool PlaceInPath(Transform& group, ObstacleKind kind, const WallTemplateShape& wall) {
    Engine& engine = group.gameObject()->engine();
    const GameObject& prototype = *BuildObstacleTemplate(engine, kind);
    const ObstacleExtent model = ExtentOf(prototype);
    // Its ray face is what stands against the wall.
    const auto* ray = prototype.GetComponent<BoxCollider>();
    const float back = ray ? ray->center.z + ray->size.z * 0.5f : model.max.z;
    const Vec3 at{PathX(wall.shape), 0, -back - kObstacleBackGap};
    Box2 face;
    face.Add(model.min.x + at.x, model.min.y);
    face.Add(model.max.x + at.x, model.max.y);
    float area = 0;
    const Box2 over = FaceOverHole(wall, face, &area);
    if (area < kMinFaceArea) return false;
    GameObject* obstacle = Place(group, kind, at);
    if (auto* box = obstacle->GetComponent<BoxCollider>()) {
        box->center.x = (over.x0 + over.x1) * 0.5f - at.x;
        box->center.y = (over.y0 + over.y1) * 0.5f;
        box->size.x = over.x1 - over.x0;
        box->size.y = over.y1 - over.y0;
    }
    return true;
}

// Furniture or a person beyond the hole on `side`, its back against the wall.
void PlaceAside(Transform& group, ObstacleKind kind, const WallShape& shape, float side) {
    Engine& engine = group.gameObject()->engine();
    const ObstacleExtent model = ExtentOf(*BuildObstacleTemplate(engine, kind));
    const float near = std::max(HoleReach(shape, side) + kAsideClearance, kAsideNearest);
    const float x = side > 0 ? near - model.min.x : -near - model.max.x;
    Place(group, kind, {x, 0, -model.max.z - kObstacleBackGap});
}

}  // namespace

void PlaceWallObstacles(Transform& group, Environment environment, const WallTemplateShape& wall,
                        float propX) {
    // The variants of a move take the environment's kinds in turn, each move starting further
    // on; where the body passes clear of one, the next that the rays would meet stands there.
    const int move = static_cast<int>(wall.mode);
    const auto turn = static_cast<size_t>(std::max(wall.variant - 1 + move, 0));
    const std::vector<ObstacleKind> inPath = KindsOf(environment, ObstacleRole::InPath);
    for (size_t k = 0; k < inPath.size(); ++k)
        if (PlaceInPath(group, inPath[(turn + k) % inPath.size()], wall)) break;
    // A person by the middle variant only: a person is a whole rig, posed every frame.
    std::vector<ObstacleKind> furniture, people;
    for (ObstacleKind kind : KindsOf(environment, ObstacleRole::Aside))
        (ObstacleInfoOf(kind).behaviour == ObstacleBehaviour::Person ? people : furniture)
            .push_back(kind);
    const float side = propX > 0 ? -1.0f : 1.0f;
    if (wall.variant == kPersonVariant && !people.empty())
        PlaceAside(group, people[static_cast<size_t>(move) % people.size()], wall.shape, side);
    else if (!furniture.empty())
        PlaceAside(group, furniture[turn % furniture.size()], wall.shape, side);
}

}  // namespace pp
