#include "gameplay/FlatSilhouette.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

float ColumnLength(const Mat4& m, int c) {
    return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
}

}  // namespace

void FlatSilhouette::Awake() {
    if (!source) Log::Error("FlatSilhouette '{}': no body to follow", gameObject()->name());
    GameObject* flat = gameObject()->engine().CreateGameObject("Flat", &transform());
    live_.flat = &flat->transform();
    live_.flat->SetLocalScale({1, 1, kDepthScale});
}

void FlatSilhouette::CollectParts() {
    Engine& engine = gameObject()->engine();
    for (const Part& part : live_.parts)
        engine.Destroy(part.to->gameObject());
    live_.parts.clear();
    for (MeshRenderer* from : source->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        GameObject* go = engine.CreateGameObject(from->gameObject()->name(), live_.flat);
        auto* to = go->AddComponent<MeshRenderer>(from->mesh(), material);
        to->castShadows = false;
        live_.parts.push_back({Handle<MeshRenderer>(from), to});
    }
}

void FlatSilhouette::LateUpdate() {
    if (!source || !live_.flat) return;  // named when it woke
    bool stale = live_.parts.empty();
    for (const Part& part : live_.parts)
        stale = stale || !part.from;
    if (stale) CollectParts();
    for (const Part& part : live_.parts)
        Follow(part);
}

void FlatSilhouette::Follow(const Part& part) const {
    const MeshRenderer* from = part.from.Get();
    const bool shown = from->isActiveAndEnabled();
    if (part.to->gameObject()->activeSelf() != shown) part.to->gameObject()->SetActive(shown);
    if (!shown) return;
    if (part.to->mesh() != from->mesh()) part.to->SetMesh(from->mesh());
    // Under the squashing parent, a part placed at the body part's world pose less the plane's
    // x and y (and the body's z) lands at the body part's x and y, on the plane.
    const Transform& body = from->transform();
    const Mat4& world = body.localToWorldMatrix();
    const Vec3 plane = transform().position();
    const Vec3 p = body.position();
    Transform& t = part.to->transform();
    t.SetLocalPositionAndRotation({p.x - plane.x, p.y - plane.y, p.z - source->position().z},
                                  body.rotation());
    t.SetLocalScale({ColumnLength(world, 0), ColumnLength(world, 1), ColumnLength(world, 2)});
}

}  // namespace pp
