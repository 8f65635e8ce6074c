#include "ui/TotalGemsDisplayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

GemsManager* TotalGemsDisplayer::Gems() {
    if (!gems_) {
        IGameManager* gm = Hub();
        gems_ = gm ? gm->GemsManager() : nullptr;
    }
    return gems_.Get();
}

void TotalGemsDisplayer::Awake() {
    GemsManager* gems = Gems();
    if (!gems) {
        Log::Error("TotalGemsDisplayer: no gem wallet in the scene to show");
        return;
    }
    gems->OnGemsGained.Add(this, [this] { TotalGemsChanged(); });
    gems->OnGemsLost.Add(this, [this] { TotalGemsChanged(); });
}

void TotalGemsDisplayer::Start() {
    TotalGemsChanged();
}

void TotalGemsDisplayer::TotalGemsChanged() {
    GemsManager* gems = Gems();
    if (!gems) return;  // reported when it woke
    if (!text) {
        Log::Error("TotalGemsDisplayer '{}' has no text to write in", gameObject()->name());
        return;
    }
    text->SetText(std::to_string(gems->TotalGems()));
    FitText();
}

void TotalGemsDisplayer::FitText() {
    if (fitWidth <= 0 || fullFontSize <= 0) return;
    text->fontSize = fullFontSize;
    // Measured at one pixel per canvas unit; where no font can be opened (headless) nothing
    // is drawn and the size stays.
    // The outline adds a fixed width, so the first guess by ratio can fall a little short.
    for (int tries = 0; tries < 8; ++tries) {
        const UiImageRef& image = text->Rendered(1.0f, 0);
        if (!image || image->width <= fitWidth) return;
        const float scaled =
            std::floor(text->fontSize * fitWidth / static_cast<float>(image->width));
        text->fontSize = std::min(scaled, text->fontSize - 2);
    }
}

}  // namespace pp
