#pragma once
// The gem wallet: the player's total, the gems won in the current level (those the end-of-level
// multipliers apply to and those they do not), spending, and two change events. The total is
// persisted by the preferences manager, which listens to the events.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class GameObject;
class IGemPathGenerator;

class GemsManager : public Cloneable<GemsManager> {
  public:
    IGemPathGenerator* gemPathGenerator = nullptr;  // may be absent
    // Where collected gems fly to: in front of the camera, under the gem counter.
    Vec3 gemUIPosition{};

    Event<> OnGemsGained;  // the total grew or was set
    Event<> OnGemsLost;    // gems were spent

    // Gems won; unmultiplied ones (chest rewards) never see the end-of-level multipliers.
    void IncreaseGems(int newGems, bool isUnmultiply);
    void SetTotalGems(int total);
    // Spends `amount` when the total allows it; false (and no change, no event) otherwise.
    bool Buy(int amount);
    int TotalGems() const { return totalGems_; }

    int CurrentLevelGemsObtained() const { return currentLevelGemsObtained_; }
    void SetCurrentLevelGemsObtained(int value) { currentLevelGemsObtained_ = value; }
    int UnMultiplyedGems() const { return unmultipliedGems_; }

    // A gem path template from the generator; nullptr when no generator is set.
    const GameObject* GetRandomGemPath();

  protected:
    void Awake() override;

  private:
    int totalGems_ = 0;
    int currentLevelGemsObtained_ = 0;
    int unmultipliedGems_ = 0;
};

}  // namespace pp
