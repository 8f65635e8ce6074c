#pragma once
// A bar over a group of three levels: the first level fills its first half, the second its
// second half, and every third level (index a multiple of 3) shows it full from the start. Three
// step marks fill as the group goes, and two numbers name the group's first two levels.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Image;
class ProgressionScore;
class Text;

class StepsProgressionBar : public Cloneable<StepsProgressionBar> {
  public:
    ObjectPtr<Image> fillImage;
    UiImageRef circleFilled;  // a reached step
    UiImageRef starFilled;    // (nothing reads it)
    ObjectPtr<Text> text1;
    ObjectPtr<Text> text2;
    ObjectPtr<Image> circle1;
    ObjectPtr<Image> circle2;
    ObjectPtr<Image> circle3;
    float levelAddOn = 0;  // the fill earlier levels of the group earned: 0, 0.5 or 1

    static constexpr float kFillPerSecond = 0.5f;

    // Index a multiple of 3; past the first level it also shows the bar full.
    bool AtLastStep();
    void Reset();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnLevelManagerInitialized();
    int Level() const;

    struct Live {
        Handle<ProgressionScore> progressionScore;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
