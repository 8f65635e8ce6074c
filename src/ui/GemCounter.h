#pragma once
// The gem counter at the top of the run's screen: a gem and the wallet total on a soft pill.
// Collected gems fly to it, and the gem pops each time the run adds to the total.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class RectTransform;
class Transform;

class GemCounter : public Cloneable<GemCounter> {
  public:
    ObjectPtr<Transform> icon;  // pops on every gain of the run

    void Pop();

  protected:
    void Awake() override;
};

// A cut gem seen from the front, `size` pixels square, in its own colours (not to be tinted).
UiImageRef MakeGemIcon(int size);

// Builds the counter on its own canvas under `parent`, drawn over the screens built before it.
// Returns the counter's rectangle, the spot the gems fly to.
RectTransform* BuildGemCounter(Transform* parent);

}  // namespace pp
