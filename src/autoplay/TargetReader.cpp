/*
 * Reads the slide value to aim for, from the first bonus stencil while the end level plays and
 * from the front stencil otherwise.
 */
#include "autoplay/TargetReader.h"

#include "core/SingleInstance.h"
#include "game/Level.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"

namespace pp {

std::optional<float> CurrentTargetSlide() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    Level* level = Level::Instance();
    if (!handler || !level || handler->hasWon) return std::nullopt;
    if (level->playingEndLevel) {
        // The list is tested for being empty before its first entry is read, which may itself be
        // null.
        if (handler->BonusStencils().empty() || !handler->BonusStencils().front())
            return std::nullopt;
        return handler->BonusStencils().front()->GetHoleAnimationPosition();
    }
    GameObject* front = handler->FrontStencil();
    // A front object without a Stencil gives no target.
    const Stencil* wall = front ? front->GetComponent<Stencil>() : nullptr;
    if (!wall) return std::nullopt;
    return wall->slideValue;
}

}  // namespace pp
