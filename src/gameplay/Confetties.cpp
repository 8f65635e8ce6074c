/*
 * Subscribes to the level manager's win event at start and fires whichever effects are set.
 */
#include "gameplay/Confetties.h"

#include "core/Hub.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Log.h"

namespace pp {

void Confetties::Start() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) {
        // Only the automatic play is lost here; direct calls to Play still work.
        Log::Error("Confetties: no level manager to follow; the win plays no confetti");
        return;
    }
    lm->OnWin.Add(this, [this] { Play(); });
}

void Confetties::Play() {
    if (confettiLeft) confettiLeft->Play();
    if (confettiRight) confettiRight->Play();
}

}  // namespace pp
