#pragma once
// The gauge of the multiplier screen: a cursor sweeps back and forth over seven zones (x2 x3 x4
// x5 x4 x3 x2 with the defaults) and the claim button's label shows the gems the zone under it
// would pay. A claim pays that zone; a decline only stops the sweep.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class Text;
class Transform;
class MultiplierScreen;

class MultiplierBar : public Cloneable<MultiplierBar> {
  public:
    ObjectPtr<MultiplierScreen> screen;  // the screen it belongs to (nothing reads it)
    ObjectPtr<Transform> cursor;
    ObjectPtr<Text> buttonText;  // the claim button's label: the gems to be won
    float borderWidth = 5;       // kept free at each end of the bar
    int amountOfMultipliers = 7;
    float loopDuration = 1.5f;        // one sweep from end to end
    int maxMultiplier = 5;            // the middle zone's value
    ObjectPtr<Transform> textParent;  // one zone label per child

    // The multiplier of a cursor at `t` (0 at the left end, 1 at the right): the ends pay 2,
    // each zone inward one more, the middle zone `maxMultiplier`. The tests are strict, so a
    // cursor exactly on a border belongs to the zone further in.
    static int MultiplierAt(float t, int amountOfMultipliers, int maxMultiplier);

    int multiplier() const { return multiplier_; }
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    // Where the cursor stands between its two ends, 0 to 1.
    float CursorT() const;
    bool IsSweeping() const { return live_.sweep.IsPlaying(); }

    // The middle zone pays `val` from now on, and its label says so ("10x").
    void SetMaxMultiplier(int val);
    void StopCursor();
    // Stops the sweep, keeps the zone's multiplier as the level's and pays the wallet the level's
    // gems × the gates' multiplier × the zone's.
    void OnClaim();

    // The zone under the cursor and the label, as every physics step does.
    void Refresh();

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    float minX_ = 0, maxX_ = 0;
    int multiplier_ = 1;
    struct Live {
        TweenHandle sweep;
        int shownGems = -1;  // what the label says, so it is only rewritten on a change
    };
    PerInstance<Live> live_;
};

}  // namespace pp
