#pragma once
// The revive screen's button: the button sound, then the revive video ("RVRevive"). Watched to
// the end, the character stands up and the run goes on with the failed wall 18 units further
// away; otherwise the lose screen follows.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class ReviveBar;

class ReviveButton : public Cloneable<ReviveButton> {
  public:
    ObjectPtr<ReviveBar> countdown;  // held while the video plays

    void OnClick();
    bool VideoPending() const { return live_.videoPending; }

  protected:
    void Awake() override;

  private:
    void ResumeGame(bool finished);

    struct Live {
        bool videoPending = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
