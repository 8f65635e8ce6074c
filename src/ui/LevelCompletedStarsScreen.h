#pragma once
// The win screen with the stars and the chest: once the chest has taken the level's progress it
// either offers a video to fill the rest at once (a video button and a no-thanks) or lets the
// player go on (the Next button grows in). Without a chest the screen acts as a chest that offers
// no video: Next grows in as soon as the screen shows.

#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "ui/IDeclinableOffer.h"
#include "ui/WinScreen.h"

namespace pp {

class Animator;
class Button;
class Chest;

class LevelCompletedStarsScreen : public Cloneable<LevelCompletedStarsScreen, WinScreen>,
                                  public IDeclinableOffer {
  public:
    ObjectPtr<Animator> m_Animator;
    ObjectPtr<Button> m_NextButton;
    ObjectPtr<Transform> m_NextShadow;  // follows the Next button's size
    ObjectPtr<Button> m_RvButton;
    ObjectPtr<Button> m_NoThanksButton;
    ObjectPtr<Chest> m_Chest;

    static constexpr float kNextGrowSeconds = 0.25f;

    void ShowScreen() override;
    void WillRemoveScreen() override {}

    // The chest's fill is over; `useRv`: a video may fill the rest of it.
    void RewardChest(bool useRv);
    // The video that fills the chest (no placement tag); watched or not, Next comes back.
    void ShowRv();
    // The no-thanks under the video button: Next comes back.
    void OnPressNoThanks() override;

  private:
    void OnChestVideoOver(bool watched);
    void ActiveRvButtons(bool value);
    void ActiveButton(Button* button, bool on);

    struct Live {
        bool videoPending = false;
        bool chestTaken = false;  // the level's point went in (once per win)
    };
    PerInstance<Live> live_;
};

}  // namespace pp
