#pragma once
// The progression bar with three star marks: each mark stands where its star's score falls on
// the bar and fills as the star is won. The fill shows the star score's progression at once.

#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/ui/UiDrawList.h"
#include "ui/ProgressionBar.h"

namespace pp {

class Image;
class StarScore;

class StarProgressionBar : public Cloneable<StarProgressionBar, ProgressionBar> {
  public:
    UiImageRef emptyStar;
    UiImageRef filledStar;
    ObjectPtr<Image> starOne;
    ObjectPtr<Image> starTwo;
    ObjectPtr<Image> starThree;
    float padding = 20;  // kept free at each end of the bar, in its own units

    // The marks along the bar at their stars' scores, in the bar's units from its centre (the
    // marks are its children, anchored at its centre), all at the first mark's height.
    void PlaceStars();
    void Reset();  // every mark empty
    void OnWinStar(int count);

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Live {
        Handle<StarScore> starScore;
    };
    PerInstance<Live> stars_;
};

}  // namespace pp
