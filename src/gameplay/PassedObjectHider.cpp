/*
 * Sweeps the waiting list in one pass: an entry stays only while its time is ahead and its object
 * is not below the line. Erasing keeps the reserved capacity.
 */
#include "gameplay/PassedObjectHider.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace pp {

void PassedObjectHider::Add(GameObject* object, double hideAt) {
    entries_.push_back({Handle<GameObject>(object), hideAt});
}

void PassedObjectHider::Update(double now, float hideBelowZ) {
    std::erase_if(entries_, [now, hideBelowZ](const Entry& e) {
        GameObject* go = e.object.Get();
        if (!go) return true;
        if (now < e.hideAt && go->transform().position().z >= hideBelowZ) return false;
        go->SetActive(false);
        return true;
    });
}

}  // namespace pp
