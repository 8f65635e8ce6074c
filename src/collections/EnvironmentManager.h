#pragma once
// Keeps the current environment, the unlocks and the tile counts in the preference store, and
// instantiates the level's environment decor.

#include <memory>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "collections/Environments.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class MeshRenderer;
class Transform;

class EnvironmentManager : public Cloneable<EnvironmentManager> {
  public:
    static constexpr int kMaxTiles = 6;

    std::shared_ptr<const Environments> environments;
    Transform* environmentParent = nullptr;
    bool forceEnvironment = false;
    Environment environmentToForce = Environment::Home;
    // The runway the walls slide along, recoloured by an environment that has a floor of its
    // own (the level's scene changes colour it otherwise).
    ObjectPtr<MeshRenderer> floor;

    // A stored value with no record in the table reads as Home (with a warning).
    Environment CurrentEnvironment() const;
    void SetCurrentEnvironment(Environment environment);

    // Chooses and instantiates the level's environment.
    void LoadCurrentEnvironment();
    // Replaces the decor with that environment's; the stored current environment is kept.
    void LoadEnvironment(Environment environment);

    EnvironmentInfo GetEnvironmentInfo(Environment environment) const;
    std::vector<EnvironmentInfo> UnLockableEnvironments() const;
    // Every unlocked value, in value order.
    std::vector<Environment> UnlockedEnvironmnts() const;
    bool EnvironmentIsUnlocked(Environment environment) const;
    // Also makes it the current environment.
    void UnlockEnvironment(Environment environment, bool unlocked);
    int GetEnvironmentTilesAmount(Environment environment) const;
    // Never stores more than kMaxTiles.
    void IncrementEnvironmentTilesAmount(Environment environment, int amount);
    // A stored value that is no unlockable record reads as the first unlockable environment
    // still locked.
    Environment GetCurrentEnvironmentBeingUnlocked() const;
    void SetCurrentEnvironmentBeingUnlocked(Environment environment);

    // The decor instantiated by the last load (nullptr when none).
    GameObject* currentDecor() const;

  private:
    bool HasRecord(int value) const;
    void ClearEnvironmentParent();
    void InstantiateEnvironment(const EnvironmentInfo& info);

    ObjectId currentDecor_{};
};

}  // namespace pp
