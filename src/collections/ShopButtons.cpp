/*
 * Writes a shop button's text through its label; without a label the text goes to the error log
 * instead.
 */
#include "collections/ShopButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"

namespace pp {

void ShopButton::SetText(const std::string& text) {
    if (!label) {
        Log::Error("ShopButton \"{}\": no label to write \"{}\" on", gameObject()->name(), text);
        return;
    }
    label->SetText(text);
}

}  // namespace pp
