/*
 * Keeps a text in step with the level manager: from wake on, both a level change and a level load
 * rewrite the whole label from the current index.
 */
#include "ui/CurrentLevelDisplayer.h"

#include "core/Hub.h"
#include "localization/LocManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"
#include "util/LocText.h"

namespace pp {

// The index is printed as it is, with nothing added: 7 ends the label in " 7", and 0 in " 0".
std::string CurrentLevelDisplayer::LevelLabel(int level) {
    return LocTextUpper("Generic.Level") + " " + std::to_string(level);
}

void CurrentLevelDisplayer::Awake() {
    // A missing text is only logged and the listeners are still added; the handler then returns
    // early.
    if (!text) Log::Error("CurrentLevelDisplayer '{}': no text", gameObject()->name());
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) {
        Log::Error("CurrentLevelDisplayer: the scene has no level manager to follow");
        return;
    }
    lm->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
    lm->OnLevelLoaded.Add(this, [this] { OnLevelChanged(); });
}

void CurrentLevelDisplayer::OnLevelChanged() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!text || !lm) return;  // named when the label woke
    LocManager::UpdateTMP(*text);
    text->SetText(LevelLabel(lm->CurrentLevel()));
}

}  // namespace pp
