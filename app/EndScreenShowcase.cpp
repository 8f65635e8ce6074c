#include "EndScreenShowcase.h"

#include "core/SingleInstance.h"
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
}  // namespace

void EndScreenShowcase::BeforeFrame(int frame) {
    if (frame == kTapFrame) Input::PointerDown({540, 960});
    if (frame == kTapFrame + 1) Input::PointerUp({540, 960});
    if (frame != kEndFrame) return;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (!gm || !gm->GemsManager()) {
        Log::Error("--end-screen: the scene has no hub to end the level with");
        return;
    }
    if (screen_ == kMultiplier) {
        gm->GemsManager()->IncreaseGems(kGems, false);
        gm->EndLevel(true);
    } else if (screen_ == kRevive) {
        gm->amountOfStencilsForRevive = 0;
        if (Player* player = SingleInstance<Player>::Get()) player->SetRagdoll(true);
        gm->EndLevel(false);
    }
}

}  // namespace pp
