#pragma once
// The star row of the win screen: three images showing the filled sprite for each star the
// level's StarScore won, the empty one for the others.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Image;
class StarScore;
class Transform;

class StarScoreDisplayer : public Cloneable<StarScoreDisplayer> {
  public:
    ObjectPtr<StarScore> starScore;  // found when it wakes
    UiImageRef starFilled;
    UiImageRef starEmpty;
    ObjectPtr<Image> starOne;
    ObjectPtr<Image> starTwo;
    ObjectPtr<Image> starThree;
    Color filledColor{1, 0.82f, 0.18f, 1};
    Color emptyColor{0.12f, 0.09f, 0.25f, 0.55f};

    // Each time the row shows, its stars pop in one after the other.
    static constexpr float kFirstPop = 0.2f;
    static constexpr float kPopStep = 0.15f;

    // Shows the stars won so far.
    void Refresh();

  protected:
    void Awake() override;
    void OnEnable() override;
};

// A row of three stars, the middle one larger and higher, centred at `y` canvas units down
// `parent`, with its displayer on a "StarRow" object.
StarScoreDisplayer* BuildStarRow(Transform* parent, float y);

}  // namespace pp
