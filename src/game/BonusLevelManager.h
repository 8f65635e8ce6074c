#pragma once
// Holds the hand-made bonus level templates and how often one becomes due, and dresses a bonus
// level when it first runs (Bonus decor, no fever, multiplier bar up to the last gate).

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;

class BonusLevelManager : public Cloneable<BonusLevelManager> {
  public:
    int bonusLevelFrequency = 0;                 // 0: never
    std::vector<GameObject*> bonusLevelPrefabs;  // templates with Level::isBonusLevel set

    // A template drawn uniformly; nullptr when there is none.
    GameObject* GetBonusLevel() const;
    void SetupBonusLevel();
    // The level index is a positive multiple of the frequency.
    bool IsBonusLevelIndex(int levelIndex) const;

  private:
};

}  // namespace pp
