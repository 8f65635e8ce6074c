#include "gameplay/SlowMotionZone.h"

#include "gameplay/SlowMotion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// Wider and taller than any pose the body takes, so no part slips out on the way through.
constexpr float kZoneWidth = 8;
constexpr float kZoneHeight = 5;

}  // namespace

SlowMotion* AddSlowMotionZone(Transform& row, const GameObject& wall, float speed, float length) {
    // Beside the wall, not under it: the wall's layer changes as it becomes the front one, and a
    // wall hidden once passed or smashed in fever must not take the zone with it early.
    GameObject* zone =
        row.gameObject()->engine().CreateGameObject(wall.name() + "_SlowMotionZone", &row);
    zone->transform().SetLocalPositionAndRotation(wall.transform().localPosition(),
                                                  Quat::Identity());
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->center = {0, kZoneHeight / 2 - 0.5f, -length / 2};
    box->size = {kZoneWidth, kZoneHeight, length};
    auto* slow = zone->AddComponent<SlowMotion>();
    slow->tag = "Player";
    slow->slowMotionSpeed = speed;
    return slow;
}

}  // namespace pp
