/*
 * Moves a fill image toward the level's progression frame by frame, and empties it on start and at
 * each level change. The score is looked up on waking and read in every update.
 */
#include "ui/ProgressionBar.h"

#include <algorithm>

#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "scoring/ProgressionScore.h"

namespace pp {

void ProgressionBar::Awake() {
    IGameManager* gm = Hub();
    if (ILevelManager* lm = gm ? gm->LevelManager() : nullptr)
        lm->OnLevelChanged.Add(this, [this] { Reset(); });
    // Looked up just this once; a score object that appears later is not picked up.
    live_.progressionScore = gameObject()->engine().FindObjectOfType<ProgressionScore>();
    if (!live_.progressionScore)
        Log::Error(
            "No ProgressionScore detected in the scene. You should use a ProgressionScore on "
            "ScoreManager for using this prefabs.");
    if (!fillImage) Log::Error("ProgressionBar '{}': no fill image", gameObject()->name());
}

void ProgressionBar::Start() {
    Reset();
}

void ProgressionBar::Reset() {
    if (fillImage) fillImage->fillAmount = 0;
}

void ProgressionBar::Update() {
    ProgressionScore* score = live_.progressionScore.Get();
    if (!score || !fillImage) return;  // named when the bar woke
    const float target = score->GetProgression();
    // The step scales with frame time, so the speed does not depend on the frame rate: a jump from
    // 0 to 0.5 takes one second.
    fillImage->fillAmount =
        FillToward(fillImage->fillAmount, target, kFillPerSecond * Time::deltaTime());
}

// The clamp stops the last step at the target, in both directions: from 0.45 toward 0.5 with a
// step of 0.1 the result is 0.5, not 0.55.
float FillToward(float now, float target, float maxStep) {
    return now < target ? std::min(target, now + maxStep) : std::max(target, now - maxStep);
}

}  // namespace pp
