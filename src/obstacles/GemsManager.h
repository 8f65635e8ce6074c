#pragma once
// The gem wallet: the player's total, the gems won in the current level (those the end-of-level
// multipliers apply to and those they do not), spending, and two change events. The total is
// persisted by the preferences manager, which listens to the events.

#include <string_view>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;
class IGemPathGenerator;
class RectTransform;

class GemsManager : public Cloneable<GemsManager> {
  public:
    static constexpr float kGemUIDepth = 5;  // metres in front of the camera

    Handle<RectTransform> gemUI;                    // the on-screen gem counter
    IGemPathGenerator* gemPathGenerator = nullptr;  // may be absent
    // Where collected gems fly to: kGemUIDepth in front of the camera, under the gem counter.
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

    // A gem from the track reached the counter: IncreaseGems(1, false), and one more gem picked
    // up in this level.
    void PickUpGem();
    // Gems picked up on the track since the level changed (what the end multiplies is
    // CurrentLevelGemsObtained, which a won bonus level's 50 join).
    int CurrentLevelGemsPickedUp() const { return currentLevelGemsPickedUp_; }

    // gemUIPosition worked out again from the counter and the camera as they are now: the
    // camera takes its place when it first runs, after the wallet was created, and the window
    // may have changed size since.
    Vec3 GemUIPosition();

    // A gem path template from the generator; nullptr when no generator is set.
    const GameObject* GetRandomGemPath();
    // The gem path template of that name, or nullptr.
    const GameObject* FindGemPath(std::string_view name) const;

  protected:
    void Awake() override;

  private:
    int totalGems_ = 0;
    int currentLevelGemsObtained_ = 0;
    int currentLevelGemsPickedUp_ = 0;
    int unmultipliedGems_ = 0;
};

}  // namespace pp
