/*
 * Turns the position of a sweeping cursor into a multiplier and the gems it would pay. Start
 * launches the endless sweep, and each physics step calls Refresh, which reads the cursor, stores
 * the multiplier and updates the label. A claim stops the sweep, refreshes once more and pays
 * through the same calculation as the label, so the two agree.
 */
#include "ui/MultiplierBar.h"

#include <string>

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace pp {
namespace {

// The level's gems as the zone under the cursor would pay them.
int GemsToWin(int multiplier) {
    // Without a gems manager the result is 0; without a level the bonus counts as 1. For example,
    // 20 gems with a bonus of 3 in the x5 zone give 300, and both products saturate instead of
    // overflowing.
    IGameManager* gm = Hub();
    const GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    const ILevel* level = ILevel::Instance();
    if (!gems) return 0;
    const int bonus = level ? level->CurrentBonusMultiplier() : 1;
    return SaturatingMultiply(SaturatingMultiply(gems->CurrentLevelGemsObtained(), bonus),
                              multiplier);
}

}  // namespace

int MultiplierBar::MultiplierAt(float t, int amountOfMultipliers, int maxMultiplier) {
    // Counts the distinct values from an end to the middle: 7 zones give 7 - 3 = 4, so the loop
    // tests three pairs of outer zones. At t = 0.2 the first pair fails (1/7 is about 0.14) and
    // the second matches (2/7 is about 0.29), giving 3. An odd count gives the maximum a zone of
    // its own.
    const int n = amountOfMultipliers - (amountOfMultipliers - 1) / 2;
    const float zones = static_cast<float>(amountOfMultipliers);
    for (int i = 0; i <= n - 2; ++i) {
        if (t < static_cast<float>(i + 1) / zones ||
            t > static_cast<float>(amountOfMultipliers - (i + 1)) / zones)
            return i + 2;
    }
    return maxMultiplier;
}

void MultiplierBar::Awake() {
    const RectTransform* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->sizeDelta.x : 0;
    if (!rect) Log::Error("MultiplierBar '{}': no rectangle to sweep over", gameObject()->name());
    // Measured from the bar's centre: a width of 600 with a border of 5 sweeps from -295 to 295.
    minX_ = -width / 2 + borderWidth;
    maxX_ = width / 2 - borderWidth;
}

void MultiplierBar::Start() {
    if (!cursor) {
        Log::Error("MultiplierBar '{}': no cursor", gameObject()->name());
        return;
    }
    Vec3 p = cursor->localPosition();
    p.x = minX_;
    cursor->SetLocalPosition(p);
    // Yoyo with -1 loops runs back and forth without end, each direction taking loopDuration.
    live_.sweep = Tweens::LocalMoveAxis(*cursor, Axis::X, maxX_, loopDuration)
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1, LoopType::Yoyo);
    Refresh();
}

void MultiplierBar::FixedUpdate() {
    Refresh();
}

float MultiplierBar::CursorT() const {
    // Equal ends would divide by zero.
    if (!cursor || maxX_ == minX_) return 0;
    return (cursor->localPosition().x - minX_) / (maxX_ - minX_);
}

void MultiplierBar::Refresh() {
    multiplier_ = MultiplierAt(CursorT(), amountOfMultipliers, maxMultiplier);
    const int gems = GemsToWin(multiplier_);
    // The stored value starts at -1, so the first pass writes the label even for 0 gems.
    if (buttonText && gems != live_.shownGems) {
        buttonText->SetText(std::to_string(gems));
        live_.shownGems = gems;
    }
}

void MultiplierBar::SetMaxMultiplier(int val) {
    maxMultiplier = val;
    if (!textParent || textParent->childCount() == 0) return;
    // Seven labels give index 3, the middle one.
    Transform* middle = textParent->GetChild((textParent->childCount() - 1) / 2);
    if (Text* label = middle->gameObject()->GetComponent<Text>())
        label->SetText(std::to_string(val) + "x");
}

void MultiplierBar::StopCursor() {
    // Paused and not killed, so the cursor keeps its place for the reading that a claim takes
    // next.
    live_.sweep.Pause();
}

void MultiplierBar::OnClaim() {
    StopCursor();
    Refresh();  // the zone the player sees, even when the sweep moved after the last step
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    if (!lm || !gems) {
        Log::Error("MultiplierBar: a claim with no level flow or wallet in the scene pays nothing");
        return;
    }
    lm->multiplier = multiplier_;
    gems->IncreaseGems(GemsToWin(multiplier_), false);
    // The payout is heard as well as seen on the counter.
    SoundManager::PlaySfx(SoundManager::GameSoundData().onWinGems);
}

}  // namespace pp
