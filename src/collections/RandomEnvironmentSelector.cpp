/*
 * Activates one child of its object, picked by a draw seeded with the level index, at start and
 * again on each level change.
 */
#include "collections/RandomEnvironmentSelector.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

namespace pp {

void RandomEnvironmentSelector::Awake() {
    if (IGameManager* gm = Hub(); gm && gm->LevelManager())
        gm->LevelManager()->OnLevelChanged.Add(this, [this] { Select(); });
}

void RandomEnvironmentSelector::Select() {
    Transform& t = transform();
    const int count = t.childCount();
    if (count == 0) return;  // nothing to choose from
    IGameManager* gm = Hub();
    const int level = gm && gm->LevelManager() ? gm->LevelManager()->CurrentLevel() : 0;
    // The fixed seed repeats the pick for a level as long as the number of children stays the
    // same.
    Random::InitState(level);
    for (int i = 0; i < count; ++i)
        t.GetChild(i)->gameObject()->SetActive(false);
    t.GetChild(Random::Range(0, count))->gameObject()->SetActive(true);
}

}  // namespace pp
