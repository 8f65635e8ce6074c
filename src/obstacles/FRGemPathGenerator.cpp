/*
 * Picks gem path templates by the running level's move, or finds one by name. Awake builds the
 * table from move to templates that both lookups use, so it must run first; the bonus list stays
 * outside the table and is read directly. Drawing yields null when there is no level, no entry for
 * the move or an empty list.
 */
#include "obstacles/FRGemPathGenerator.h"

#include "core/Hub.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

namespace pp {

void FRGemPathGenerator::Awake() {
    // The map holds copies of the lists, so a list changed after this point does not affect the
    // draw.
    paths_ = {{PlayerMode::Simple_flip, flipPaths},
              {PlayerMode::Simple_Big_gab, bigGapPaths},
              {PlayerMode::Simple_Pose, posePaths},
              {PlayerMode::Double_hand_stand, doubleFlipPaths},
              {PlayerMode::Jumping_Jacks, jumpingJacksPaths},
              {PlayerMode::Cartwheel, cartwheelPaths},
              {PlayerMode::Breakdance2, breakdancePaths},
              {PlayerMode::Legs_Up, legsUpPaths}};
}

const GameObject* FRGemPathGenerator::GetRandomPath() {
    ILevel* level = ILevel::Instance();
    if (!level) {
        Log::Error("FRGemPathGenerator.GetRandomPath: no Level in the scene");
        return nullptr;
    }
    const Templates* from = &bonusPaths;
    if (!level->isBonusLevel) {
        auto it = paths_.find(level->playerMode);
        if (it == paths_.end()) return nullptr;  // a move without gem paths
        from = &it->second;
    }
    if (from->empty()) return nullptr;
    // The upper bound is exclusive: three templates give index 0, 1 or 2.
    return (*from)[static_cast<size_t>(Random::Range(0, static_cast<int>(from->size())))];
}

const GameObject* FRGemPathGenerator::FindPath(std::string_view name) const {
    // Null entries are skipped. If a name occurs twice, a bonus template wins, then the first
    // match in PlayerMode order.
    for (const GameObject* t : bonusPaths)
        if (t && t->name() == name) return t;
    for (const auto& [mode, templates] : paths_)
        for (const GameObject* t : templates)
            if (t && t->name() == name) return t;
    return nullptr;
}

}  // namespace pp
