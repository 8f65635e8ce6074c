/*
 * Builds the row of three stars and repaints it from the StarScore found on waking. Each time the
 * row is enabled, Refresh sets sprites and tints first, then the stars pop in from left to right.
 */
#include "ui/StarScoreDisplayer.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiShapes.h"
#include "scoring/StarScore.h"
#include "ui/ScreenAnimations.h"

namespace pp {

void StarScoreDisplayer::Awake() {
    starScore = FindObjectOfType<StarScore>(true);
    if (!starScore)
        Log::Error(
            "No StarScore detected in the scene. You should use a StarScore on ScoreManager for "
            "using this prefabs.");
}

void StarScoreDisplayer::OnEnable() {
    // The win screen is built shown and hidden when the scene starts, so the row reads the
    // stars each time it is shown rather than once when it first wakes.
    Refresh();
    Image* images[3] = {starOne, starTwo, starThree};
    // The stars start at 0.2, 0.35 and 0.5 seconds; a missing image leaves its slot in the timing
    // empty.
    for (int i = 0; i < 3; ++i)
        if (images[i]) PopIn(images[i]->transform(), kFirstPop + kPopStep * static_cast<float>(i));
}

void StarScoreDisplayer::Refresh() {
    // Without a StarScore the row counts as no stars won, so each mark is painted empty.
    const int stars = starScore ? starScore->NumberOfStars() : 0;
    Image* images[3] = {starOne, starTwo, starThree};
    for (int i = 0; i < 3; ++i) {
        if (!images[i]) continue;
        // Index 0 needs one star: with two won, indices 0 and 1 are filled and 2 stays empty.
        const bool won = stars >= i + 1;
        images[i]->sprite = won ? starFilled : starEmpty;
        images[i]->color = won ? filledColor : emptyColor;
    }
}

StarScoreDisplayer* BuildStarRow(Transform* parent, float y) {
    Engine& engine = Engine::Current();
    GameObject* row = engine.CreateGameObject("StarRow", parent);
    row->AddComponent<RectTransform>()->Place({0.5f, 0}, {760, 280}, {0, y});
    // Made on the first call and shared by every row built after it.
    static const UiImageRef star = MakeStar(256, 0.48f);
    struct Spot {
        const char* name;
        float x, y, size;
    };
    // Offsets are from the row's centre with y down, so 30 sets the side stars lower. They reach
    // 250 + 95 = 345 sideways, inside the row's half width of 380.
    const Spot spots[3] = {
        {"StarOne", -250, 30, 190}, {"StarTwo", 0, 0, 250}, {"StarThree", 250, 30, 190}};
    Image* images[3] = {};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = engine.CreateGameObject(spots[i].name, &row->transform());
        go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {spots[i].size, spots[i].size},
                                                 {spots[i].x, spots[i].y});
        images[i] = go->AddComponent<Image>(Color{1, 1, 1, 1}, star);
    }
    auto* displayer = row->AddComponent<StarScoreDisplayer>();
    // One star shape, told apart by its tint.
    displayer->starFilled = star;
    displayer->starEmpty = star;
    displayer->starOne = images[0];
    displayer->starTwo = images[1];
    displayer->starThree = images[2];
    return displayer;
}

}  // namespace pp
