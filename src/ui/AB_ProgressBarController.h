#pragma once
// Picks the run's progress display when a level is loaded: the bonus-level bar in a bonus level,
// else the plain progression bar with the level label, both left out on the first level (the
// onboarding run). The steps bar and the bonus-level bar are optional.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class GameObject;

class AB_ProgressBarController : public Cloneable<AB_ProgressBarController> {
  public:
    ObjectPtr<GameObject> stepProgressBar;
    ObjectPtr<GameObject> simpleProgressBar;
    ObjectPtr<GameObject> bonusLevelBar;
    ObjectPtr<GameObject> currentLevel;  // the level label

    void OnLevelLoaded();

  protected:
    void Awake() override;
};

}  // namespace pp
