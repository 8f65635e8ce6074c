#include "autoplay/ChestRecord.h"

#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "rewards/Chest.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/ScreenManager.h"

namespace pp {

void AddChestRecord(nlohmann::ordered_json& line) {
    GameManager* gm = SingleInstance<GameManager>::Get();
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    auto* win = screens ? dynamic_cast<LevelCompletedStarsScreen*>(screens->winScreen) : nullptr;
    const Chest* chest = win ? win->m_Chest.get() : nullptr;
    line["chest"] = {{"level", Chest::ChestLevel()},
                     {"xp", chest ? chest->ChestXp() : 0.0f},
                     {"required", chest ? chest->ChestLevelRequired() : 0.0f}};
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    if (chest && chest->ChestsOpenedHere() > 0)
        for (const GrantedReward& r : chest->LastOpening().granted)
            rewards.push_back(
                {{"kind", RewardTypeName(r.kind)}, {"text", r.text}, {"gems", r.gems}});
    line["rewards"] = rewards;
}

}  // namespace pp
