/*
 * Plays a scripted run keyed to frame numbers. A tap on frames 30 and 31 starts the level, and
 * frame 105 ends it in the way the chosen screen name calls for; bonus adds one more press on
 * frames 150 and 151. Steps fire on an exact match, so the caller must not skip a frame number.
 */
#include "EndScreenShowcase.h"

#include "core/SingleInstance.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "gameplay/Player.h"
#include "obstacles/GemsManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {
constexpr int kTapFrame = 30;
constexpr int kEndFrame = 105;  // past the SDK's first rewarded video load (1 s)
constexpr int kGems = 12;
constexpr int kNextFrame = kEndFrame + 45;  // the win screen has grown in
// The win screen's Next, as a fraction of the screen.
constexpr Vec2 kNextAt{0.5f, 1380.0f / 1920.0f};
}  // namespace

void EndScreenShowcase::BeforeFrame(int frame) {
    if (frame == kTapFrame) Input::PointerDown({540, 960});
    if (frame == kTapFrame + 1) Input::PointerUp({540, 960});
    // On a 1080 by 1920 screen this press lands at (540, 1380).
    if (screen_ == kBonus && (frame == kNextFrame || frame == kNextFrame + 1)) {
        const Vec2 at{kNextAt.x * static_cast<float>(Input::screenWidth()),
                      kNextAt.y * static_cast<float>(Input::screenHeight())};
        if (frame == kNextFrame)
            Input::PointerDown(at);
        else
            Input::PointerUp(at);
        return;
    }
    if (frame != kEndFrame) return;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (!gm || !gm->GemsManager()) {
        Log::Error("--end-screen: the scene has no hub to end the level with");
        return;
    }
    if (screen_ == kMultiplier) {
        gm->GemsManager()->IncreaseGems(kGems, false);
        gm->EndLevel(true);
    } else if (screen_ == kBonus) {
        // A missing manager or a level with no bonus due only brings the warning: the level is
        // still won and the later press still comes.
        ILevelManager* lm = gm->LevelManager();
        if (!gm->BonusLevelManager() || !lm ||
            !gm->BonusLevelManager()->IsBonusLevelIndex(lm->CurrentLevel()))
            Log::Warning(
                "--end-screen bonus: no bonus level falls due on level {} (every {} levels)",
                lm ? lm->CurrentLevel() : 0,
                gm->BonusLevelManager() ? gm->BonusLevelManager()->bonusLevelFrequency : 0);
        gm->EndLevel(true);
    } else if (screen_ == kRevive) {
        // Both changes have to be in place before EndLevel declares the loss.
        gm->amountOfStencilsForRevive = 0;
        if (Player* player = SingleInstance<Player>::Get()) player->SetRagdoll(true);
        gm->EndLevel(false);
    }
}

}  // namespace pp
