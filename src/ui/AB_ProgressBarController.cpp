/*
 * Follows the level manager's load event from wake on and, at each load, chooses which progress
 * objects are visible from two facts: whether the level is a bonus one and whether its index is
 * zero. Both outcomes set all four objects, so nothing stays visible from the level before.
 */
#include "ui/AB_ProgressBarController.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {
// A null object is skipped, which lets a scene leave out a display.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void AB_ProgressBarController::Awake() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) {
        Log::Error("AB_ProgressBarController: the scene has no level manager to follow");
        return;
    }
    lm->OnLevelLoaded.Add(this, [this] { OnLevelLoaded(); });
}

void AB_ProgressBarController::OnLevelLoaded() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    ILevel* level = ILevel::Instance();
    if (!lm) return;  // named when the controller woke
    // With no level instance the choice falls through to the ordinary display.
    if (level && level->isBonusLevel) {
        Show(stepProgressBar, false);
        Show(simpleProgressBar, false);
        Show(currentLevel, false);
        Show(bonusLevelBar, true);
        return;
    }
    Show(bonusLevelBar, false);
    Show(stepProgressBar, false);
    const bool shown = lm->CurrentLevel() != 0;
    Show(simpleProgressBar, shown);
    Show(currentLevel, shown);
}

}  // namespace pp
