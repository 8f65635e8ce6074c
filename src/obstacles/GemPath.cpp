/*
 * Shows the first gems of a row and moves the row sideways to its slot. Start does both from the
 * fields; a later change of amount only refreshes which gems show.
 */
#include "obstacles/GemPath.h"

#include "obstacles/CollectableGem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

void GemPath::Start() {
    ShowGems();
    PositionGems();
}

void GemPath::SetGemAmount(int newAmount) {
    amount = newAmount;
    ShowGems();
}

void GemPath::ShowGemsBeforeWaking() {
    const int count = transform().childCount();
    for (int i = 0; i < count; ++i)
        transform()
            .GetChild(spawnFirstGemFar ? count - 1 - i : i)
            ->gameObject()
            ->SetActive(i <= amount - 1);
}

void GemPath::ShowGems() {
    const int count = transform().childCount();
    for (int i = 0; i < count; ++i) {
        Transform* child = transform().GetChild(spawnFirstGemFar ? count - 1 - i : i);
        GameObject* gem = child->gameObject();
        // An amount of zero or less hides the whole row, and one above the child count shows every
        // child.
        const bool shown = i <= amount - 1;
        gem->SetActive(shown);
        // Only shown gems are animated; the phase follows walking order, not child order, so the
        // wave runs the same way from either end.
        if (!shown) continue;
        if (auto* collectable = gem->GetComponent<CollectableGem>())
            collectable->Animate(0.1f * static_cast<float>(i));
        else
            Log::Warning("GemPath '{}': child '{}' is not a gem", gameObject()->name(),
                         gem->name());
    }
}

void GemPath::PositionGems() {
    float x = 0;
    switch (pathPosition) {
        case PathPos::Left:
            x = pathConfiguration.leftPos;
            break;
        case PathPos::Center:
            x = pathConfiguration.centerPos;
            break;
        case PathPos::Right:
            x = pathConfiguration.rightPos;
            break;
        case PathPos::Other:
            return;
    }
    // Only x is replaced; the row keeps its height and its distance along the track.
    Vec3 p = transform().position();
    p.x = x;
    transform().SetPosition(p);
}

}  // namespace pp
