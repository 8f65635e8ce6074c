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
    const float step = kFillPerSecond * Time::deltaTime();
    const float now = fillImage->fillAmount;
    fillImage->fillAmount =
        now < target ? std::min(target, now + step) : std::max(target, now - step);
}

}  // namespace pp
