#include "obstacles/BreakableObstacle.h"

#include "core/Hub.h"
#include "obstacles/ObstacleParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "scoring/StatisticsManager.h"

namespace pp {
namespace {

// The objects of a list copied from a template are looked up again by name under `root`.
void OwnObjects(std::vector<GameObject*>& list, Transform& root, std::string_view fallback) {
    std::vector<GameObject*> own;
    for (GameObject* go : list) {
        if (!InTemplate(go)) {
            own.push_back(go);
        } else if (Transform* t = FindInTree(root, go->name())) {
            own.push_back(t->gameObject());
        }
    }
    if (own.empty())
        if (Transform* t = FindInTree(root, fallback)) own.push_back(t->gameObject());
    list = std::move(own);
}

}  // namespace

void BreakableObstacle::Awake() {
    PhysicedItem::Awake();
    if (InTemplate(m_Collider)) m_Collider = nullptr;
    if (!m_Collider) m_Collider = GetComponent<Collider>();
    OwnObjects(m_BrokenObjects, transform(), kObstacleBrokenName);
    OwnObjects(m_CleanObjects, transform(), kObstacleCleanName);
}

void BreakableObstacle::OnCollision() {
    NoteSmashed();
    IGameManager* gm = Hub();
    if (gm && gm->StatisticsManager())
        gm->StatisticsManager()->incrementConsecutive(GameStatType::NUMBER_OF_ITEMS_HIT);
    HideShowParticles();
    for (GameObject* go : m_CleanObjects)
        go->SetActive(false);
    for (GameObject* go : m_BrokenObjects)
        go->SetActive(true);
    MediumHaptic();
    Detach();
    if (m_Collider) m_Collider->SetEnabled(false);
    const Vec3 centre = transform().position();
    for (Rigidbody* body : _rigidbodies) {
        body->SetIsKinematic(false);
        body->AddExplosionForce(kBlast, centre, kBlastRadius, kBlastUpward, ForceMode::Impulse);
        body->AddTorque(RandomTorque());
    }
    if (m_CollisionParticles) LaunchParticles();
    DestroyLater();
}

}  // namespace pp
