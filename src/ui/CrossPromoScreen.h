#pragma once
// Holds the publisher SDK's cross-promotion widget on the start screen and moves it out of the
// way: up by `offsetAmount` while the SDK's consent question covers the bottom of the screen,
// back down once it is answered. The widget shows only while the SDK displays it (the ad
// manager decides, from the remote switch). Both screen hooks do nothing.

#include "platform/math/Math.h"
#include "platform/scene/ObjectPtr.h"
#include "ui/Screen.h"

namespace pp {

class Transform;

class CrossPromoScreen : public Cloneable<CrossPromoScreen, Screen> {
  public:
    static constexpr float kMoveSeconds = 0.5f;

    ObjectPtr<Transform> crossPromo;  // the widget's holder
    float offsetAmount = 350;         // canvas units
    Vec3 initalPosition{};            // the holder's own position, kept when it wakes

    void ShowScreen() override {}
    void WillRemoveScreen() override {}

    void MoveCrossPromoUp();
    void MoveCrossPromoDown();
    bool movedUp() const { return movedUp_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void MoveTo(float y);
    bool movedUp_ = false;
    bool consentUp_ = false;  // as last seen
};

// The holder with its widget (a small card that reads "More games"), bottom left on `canvas`.
CrossPromoScreen* BuildCrossPromoScreen(Transform* canvas);

}  // namespace pp
