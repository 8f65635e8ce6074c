#pragma once
// The offer after a won level with gems: watch a video to multiply the level's gems by the zone
// under the sweeping cursor, or decline. Either way the win screen follows, and the offer is not
// made again in this level.

#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "ui/IDeclinableOffer.h"
#include "ui/Screen.h"

namespace pp {

class Button;
class GameObject;
class MultiplierBar;

class MultiplierScreen : public Cloneable<MultiplierScreen, Screen>, public IDeclinableOffer {
  public:
    ObjectPtr<MultiplierBar> multiplierBar;
    ObjectPtr<GameObject> leaderboard;  // shown with the remote switch "LeaderBoard"
    ObjectPtr<Button> claimButton;      // its click is the MultiplierButton's
    ObjectPtr<Button> noThanksButton;

    void ShowScreen() override;
    void WillRemoveScreen() override {}

    // The claim video ("RVMultiplier"); its completion is ClaimMultiplier.
    void OnPressClaim();
    // Declines: the sweep stops and the win screen follows, with nothing added.
    void OnPressNoThanks() override;
    // True while a claim video is out: the screen takes no second choice until it is back.
    bool ClaimPending() const { return live_.claimPending; }

  private:
    void ClaimMultiplier(bool finished);
    // The offer is over: made once per level, then the win screen.
    void Close();
    void SetButtonsInteractable(bool on);

    struct Live {
        bool claimPending = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
