/*
 * Reads the game's live managers and adds what they hold to a level's JSON line. SeeCollections
 * takes a snapshot of what is won; the caller keeps one from before and passes it to
 * AddCollectionsRecord, which takes a second and writes the difference. A missing manager gives
 * empty or zero values, so the keys are there either way.
 */
#include "autoplay/ChestRecord.h"

#include "collections/EnvironmentManager.h"
#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "rewards/Chest.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/ScreenManager.h"

namespace pp {

void AddChestRecord(nlohmann::ordered_json& line) {
    GameManager* gm = SingleInstance<GameManager>::Get();
    ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    // Any other kind of win screen casts to null, and the chest's points are then written as 0.
    auto* win = screens ? dynamic_cast<LevelCompletedStarsScreen*>(screens->winScreen) : nullptr;
    const Chest* chest = win ? win->m_Chest.get() : nullptr;
    line["chest"] = {{"level", Chest::ChestLevel()},
                     {"xp", chest ? chest->ChestXp() : 0.0f},
                     {"required", chest ? chest->ChestLevelRequired() : 0.0f}};
    // Made an array from the start, so that no rewards are written as [] and not as null.
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    if (chest && chest->ChestsOpenedHere() > 0)
        for (const GrantedReward& r : chest->LastOpening().granted)
            rewards.push_back({{"kind", RewardTypeName(r.kind)},
                               {"name", r.name},
                               {"text", r.text},
                               {"gems", r.gems}});
    line["rewards"] = rewards;
}

CollectionsSeen SeeCollections() {
    CollectionsSeen seen;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (SkinsManager* skins = gm ? gm->SkinsManager() : nullptr)
        for (PlayerSkin* skin : skins->playerSkins)
            // The default skin is owned from the start: never won.
            if (skin && skin->name != skins->defaultSkinName && skins->IsSkinUnlocked(skin))
                seen.skins.insert(skin->name);
    if (EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr)
        for (Environment e : em->UnlockedEnvironmnts())
            seen.environments.insert(EnvironmentName(e));
    return seen;
}

void AddCollectionsRecord(nlohmann::ordered_json& line, const CollectionsSeen& before) {
    GameManager* gm = SingleInstance<GameManager>::Get();
    const CollectionsSeen now = SeeCollections();
    // Names in `after` but not in `was`: {A, B} after {A} gives [B]. The sets are ordered, so the
    // names come out sorted.
    auto gained = [](const std::set<std::string>& after, const std::set<std::string>& was) {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (const std::string& name : after)
            if (!was.count(name)) names.push_back(name);
        return names;
    };
    SkinsManager* skins = gm ? gm->SkinsManager() : nullptr;
    const PlayerSkin* worn = skins ? skins->GetCurrentSelectedSkin() : nullptr;
    line["skin"] = {{"worn", worn ? worn->name : ""},
                    {"owned", now.skins.size()},
                    {"unlocked", gained(now.skins, before.skins)}};
    EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr;
    // Without a manager this still names an environment, while "current" is empty and "tiles" is
    // 0.
    const Environment collecting =
        em ? em->GetCurrentEnvironmentBeingUnlocked() : Environment::Forest;
    line["environment"] = {{"current", em ? EnvironmentName(em->CurrentEnvironment()) : ""},
                           {"collecting", EnvironmentName(collecting)},
                           {"tiles", em ? em->GetEnvironmentTilesAmount(collecting) : 0},
                           {"unlocked", gained(now.environments, before.environments)}};
}

}  // namespace pp
