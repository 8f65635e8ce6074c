#include "autoplay/TargetReader.h"

#include "core/Level.h"
#include "core/SingleInstance.h"
#include "gameplay/StencilHandler.h"

namespace pp {

std::optional<float> CurrentTargetSlide() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!handler || handler->hasWon) return std::nullopt;
    // The walls' and gates' own slide values join here once they carry them.
    return std::nullopt;
}

}  // namespace pp
