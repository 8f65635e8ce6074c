/*
 * Listens to the scene's StarScore and mirrors it on the bar: a won star swaps one mark's sprite,
 * a score reset empties the marks, and each frame copies the progression into the fill. Without a
 * StarScore, Awake stops before subscribing and Update does nothing.
 */
#include "ui/StarProgressionBar.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scoring/StarScore.h"

namespace pp {

void StarProgressionBar::Awake() {
    StarScore* score = gameObject()->engine().FindObjectOfType<StarScore>();
    if (!score) {
        Log::Error(
            "No StarScore detected in the scene. You should use a StarScore on ScoreManager for "
            "using this prefabs.");
        return;
    }
    // Set before PlaceStars, which reads the thresholds through it.
    stars_.starScore = score;
    score->OnWinStar.Add(this, [this](int count) { OnWinStar(count); });
    score->OnResetScore.Add(this, [this] { Reset(); });
    PlaceStars();
    Reset();
}

void StarProgressionBar::PlaceStars() {
    const StarScore* score = stars_.starScore.Get();
    const RectTransform* rect = GetComponent<RectTransform>();
    // A maximum of zero or less has no scale to place marks on and would spoil the division below.
    if (!score || !rect || !starOne || score->MaxScore() <= 0) return;
    const float width = rect->sizeDelta.x;
    const float y = starOne->transform().localPosition().y;
    const float z = starOne->transform().localPosition().z;
    auto place = [&](Image* mark, int threshold) {
        if (!mark) return;
        const float along = static_cast<float>(threshold) / static_cast<float>(score->MaxScore());
        // With width 400, padding 20 and a maximum of 100, a threshold of 50 lands at -200 + 20 +
        // 0.5 * 360 = 0, and one of 100 at 180.
        mark->transform().SetLocalPosition(
            {-width / 2 + padding + along * (width - 2 * padding), y, z});
    };
    place(starOne, score->OneStarsScore());
    place(starTwo, score->TwoStarsScore());
    place(starThree, score->ThreeStartScore());
}

void StarProgressionBar::Reset() {
    for (Image* mark : {starOne.get(), starTwo.get(), starThree.get()})
        if (mark) mark->sprite = emptyStar;
}

void StarProgressionBar::OnWinStar(int count) {
    // Only the mark for this count changes; a count outside 1 to 3 picks none.
    Image* mark = count == 1   ? starOne.get()
                  : count == 2 ? starTwo.get()
                  : count == 3 ? starThree.get()
                               : nullptr;
    if (mark) mark->sprite = filledStar;
}

void StarProgressionBar::Update() {
    const StarScore* score = stars_.starScore.Get();
    if (!score || !fillImage) return;  // named when the bar woke
    fillImage->fillAmount = score->GetProgression();
}

}  // namespace pp
