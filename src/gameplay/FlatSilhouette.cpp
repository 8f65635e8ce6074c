#include "gameplay/FlatSilhouette.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

void FlatSilhouette::Awake() {
    if (!source) Log::Error("FlatSilhouette '{}': no body to follow", gameObject()->name());
    // The mirror copies local poses: the body's root pose must be its pose in the world.
    if (source && source->parent())
        Log::Error("FlatSilhouette '{}': the body is not a root of the scene",
                   gameObject()->name());
    GameObject* flat = gameObject()->engine().CreateGameObject("Flat", &transform());
    live_.flat = &flat->transform();
    live_.flat->SetLocalScale({1, 1, kDepthScale});
}

void FlatSilhouette::Mirror(Transform& from, Transform& to) {
    live_.nodes.push_back({Handle<GameObject>(from.gameObject()), &to});
    if (auto* renderer = from.gameObject()->GetComponent<MeshRenderer>()) {
        auto* copy = to.gameObject()->AddComponent<MeshRenderer>(renderer->mesh(), material);
        copy->castShadows = false;
        live_.parts.push_back({Handle<MeshRenderer>(renderer), copy});
    }
    for (Transform* child : from.children()) {
        GameObject* go = gameObject()->engine().CreateGameObject(child->gameObject()->name(), &to);
        Mirror(*child, go->transform());
    }
}

void FlatSilhouette::Build() {
    Engine& engine = gameObject()->engine();
    for (Transform* child : live_.flat->children())
        engine.Destroy(child->gameObject());
    live_.nodes.clear();
    live_.parts.clear();
    GameObject* root = engine.CreateGameObject(source->gameObject()->name(), live_.flat);
    Mirror(*source, root->transform());
}

void FlatSilhouette::LateUpdate() {
    if (!source || !live_.flat) return;  // named when it woke
    bool stale = live_.nodes.empty();
    for (const Node& node : live_.nodes)
        stale = stale || !node.from;
    if (stale) Build();

    for (const Node& node : live_.nodes) {
        const GameObject* from = node.from.Get();
        GameObject* to = node.to->gameObject();
        if (to->activeSelf() != from->activeSelf()) to->SetActive(from->activeSelf());
        if (!from->activeSelf()) continue;
        const Transform& t = from->transform();
        node.to->SetLocalPositionAndRotation(t.localPosition(), t.localRotation());
        node.to->SetLocalScale(t.localScale());
    }
    // The mirror's root stands at the body's place less the plane's x and y and the body's own
    // z, so under the squashing parent every part keeps its x and y and lies on the plane.
    const Vec3 plane = transform().position();
    const Vec3 body = source->localPosition();
    live_.nodes.front().to->SetLocalPosition({body.x - plane.x, body.y - plane.y, 0});
    for (const Part& part : live_.parts) {
        const MeshRenderer* from = part.from.Get();
        if (part.to->enabled() != from->enabled()) part.to->SetEnabled(from->enabled());
        if (part.to->mesh() != from->mesh()) part.to->SetMesh(from->mesh());
    }
}

}  // namespace pp
