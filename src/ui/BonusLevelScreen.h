#pragma once
// The bonus level offer, made when the player leaves a won level on which a bonus level fell
// due: a rewarded video buys a bonus level as the next level. Both ways out move on to the next
// level; only a video watched to the end keeps the pending bonus level.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "ui/Screen.h"

namespace pp {

class Button;
class ILevelManager;

class BonusLevelScreen : public Cloneable<BonusLevelScreen, Screen> {
  public:
    ObjectPtr<Button> claimButton;
    ObjectPtr<Button> noThanksButton;
    ObjectPtr<Transform> panel;  // pops in when shown

    // Whether leaving this level should go through the offer: a bonus level is pending, this
    // scene has not dealt with its offer yet and a bonus level could be built next (the counter
    // variant never builds one, so it is never sold).
    static bool OfferPending(const ILevelManager& lm);

    void ShowScreen() override;
    void WillRemoveScreen() override {}

    // Plays the rewarded video; the offer is settled by what it reports.
    void OnPressClaim();
    // Declines: no bonus level, on to the next level.
    void OnPressNoThanks();

    // A video is playing: the buttons wait for its answer.
    bool waitingForVideo() const { return waitingForVideo_; }

  protected:
    void Awake() override;

  private:
    void StartBonusLevel(bool finished);
    void Settle(bool keepBonusLevel);
    void SetButtonsInteractable(bool on);

    bool waitingForVideo_ = false;
};

}  // namespace pp
