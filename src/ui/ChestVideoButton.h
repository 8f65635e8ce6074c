#pragma once
// The win screen's button that fills the chest through a video: the button sound, then the
// screen's video.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class LevelCompletedStarsScreen;

class ChestVideoButton : public Cloneable<ChestVideoButton> {
  public:
    ObjectPtr<LevelCompletedStarsScreen> screen;

    void OnClick();

  protected:
    void Awake() override;
};

}  // namespace pp
