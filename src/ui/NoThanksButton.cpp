/*
 * Turns a click on the Button beside it into a refusal of whatever offer its assigned screen
 * makes.
 */
#include "ui/NoThanksButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "ui/IDeclinableOffer.h"
#include "ui/Screen.h"

namespace pp {

void NoThanksButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("NoThanksButton '{}': no button to listen to", gameObject()->name());
        return;
    }
    button->onClick.Add(this, [this] { OnClick(); });
}

void NoThanksButton::OnClick() {
    // Screen and IDeclinableOffer are separate bases that an offer screen joins, hence the
    // run-time cast; an unassigned screen and one without an offer both end as null.
    auto* offer = dynamic_cast<IDeclinableOffer*>(screen.get());
    if (!offer) {
        Log::Error("NoThanksButton '{}': its screen makes no offer to decline",
                   gameObject()->name());
        return;
    }
    offer->OnPressNoThanks();
}

}  // namespace pp
