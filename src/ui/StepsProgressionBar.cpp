/*
 * Shows progress through a group of three levels. Once the level manager is initialised, the bar
 * finds its ProgressionScore and Reset sets the fill, marks and numbers from the current level.
 * Update then moves the fill towards the level's share, except on multiples of 3, where AtLastStep
 * settles it.
 */
#include "ui/StepsProgressionBar.h"

#include <algorithm>
#include <string>

#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scoring/ProgressionScore.h"
#include "ui/ProgressionBar.h"

namespace pp {

void StepsProgressionBar::Awake() {
    // Class-wide: bound to this bar, so only the current scene's bar answers.
    ILevelManager::OnLevelManagerInitialized.Add(this, [this] { OnLevelManagerInitialized(); });
}

void StepsProgressionBar::OnLevelManagerInitialized() {
    live_.progressionScore = gameObject()->engine().FindObjectOfType<ProgressionScore>();
    if (!live_.progressionScore)
        Log::Error(
            "No ProgressionScore detected in the scene. You should use a ProgressionScore on "
            "ScoreManager for using this prefabs.");
    Reset();
}

int StepsProgressionBar::Level() const {
    IGameManager* gm = Hub();
    const ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    return lm ? lm->CurrentLevel() : 0;
}

bool StepsProgressionBar::AtLastStep() {
    const int level = Level();
    // Level 0, also the answer without a level manager, counts as last but leaves the fill and
    // levelAddOn untouched.
    const bool last = level % 3 == 0;
    if (fillImage && last && level > 0) {
        fillImage->fillAmount = 1;
        levelAddOn = 1;
    }
    return last;
}

void StepsProgressionBar::Reset() {
    const int level = Level();
    if (!AtLastStep() && fillImage) {
        // Level 4 gives 4 % 3 - 1 = 0, an empty start; level 5 gives 1, so 0.5.
        levelAddOn = static_cast<float>(std::clamp(level % 3 - 1, 0, 1)) * 0.5f;
        fillImage->fillAmount = levelAddOn;
    }
    if (circleFilled && circle2) {
        if (levelAddOn >= 0.5f) circle2->sprite = circleFilled;
        if (levelAddOn >= 1 && circle3) circle3->sprite = circleFilled;
    }
    if (text1) {
        // Levels 4, 5 and 6 all give 4 as the first number, with 5 beside it.
        const int first = level % 3 == 1 ? level : level % 3 == 2 ? level - 1 : level - 2;
        text1->SetText(std::to_string(first));
        if (text2) text2->SetText(std::to_string(first + 1));
    }
}

void StepsProgressionBar::Update() {
    if (!fillImage || AtLastStep()) return;
    const ProgressionScore* score = live_.progressionScore.Get();
    if (!score) return;  // named at the level manager's initialisation
    // A level is worth half the bar: level 5 at half progress aims for 0.25 + 0.5 = 0.75.
    const float target = score->GetProgression() * 0.5f + levelAddOn;
    fillImage->fillAmount =
        FillToward(fillImage->fillAmount, target, kFillPerSecond * Time::deltaTime());
}

}  // namespace pp
