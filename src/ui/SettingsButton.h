#pragma once
// Opens the settings panel, or closes it when it is open (the start screen's gear and the
// panel's close button both carry one).

#include "platform/scene/Component.h"

namespace pp {

class SettingsButton : public Cloneable<SettingsButton> {
  public:
    void ToggleSettings();

  protected:
    void Start() override;
};

// Opens the publisher SDK's privacy settings.
class PrivacyPolicyButton : public Cloneable<PrivacyPolicyButton> {
  public:
    void OpenPrivacyPolicy();

  protected:
    void Start() override;
};

}  // namespace pp
