#include "ui/TotalGemsDisplayer.h"

#include <string>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"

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
}

}  // namespace pp
