/*
 * Implements the rewards that chests and pickups grant: gems, poses, environment tiles and skins.
 * Each GetReward applies its effect through the hub's managers or the saved modes and returns a
 * text and an icon for the caller to show. Poses and environments first look for something still
 * locked, and when they find nothing they hand over to a configured fallback reward. The hub and
 * its managers can be null, so they are checked before use.
 */
#include "rewards/RewardKinds.h"

#include <algorithm>
#include <cctype>

#include "collections/EnvironmentManager.h"
#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "services/SoundManager.h"
#include "util/LocText.h"

namespace pp {
namespace {

// A fallback stands in for the reward: its text and icon are the reward's.
void GrantFallback(Rewards* fallback, std::optional<std::string>& text, UiImageRef& icon) {
    // Cleared first, so a missing fallback returns no text and no icon instead of the caller's old
    // values.
    text.reset();
    icon.reset();
    if (fallback == nullptr) return;
    fallback->GetReward(text, icon);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onWinGems);
}

}  // namespace

int GemsReward::Quantity() {
    // The upper bound is exclusive, hence the + 1: a range of 3 to 5 can give 3, 4 or 5.
    return Random::Range(m_QuantityMin, m_QuantityMax + 1);
}

void GemsReward::GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) {
    // Each call to Quantity draws anew, so the number is kept for both the text and the wallet.
    const int n = Quantity();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onWinGems);
    rewardIcon = m_RewardIcon;
    rewardText =
        LocText("Generic.YouWon") + " " + std::to_string(n) + " " + LocText("Generic.Gems");
    IGameManager* gm = Hub();
    if (gm == nullptr || gm->GemsManager() == nullptr) {
        Log::Error("Gem reward: no gem wallet in the scene; {} gems not granted", n);
        return;
    }
    gm->GemsManager()->IncreaseGems(n, true);
}

// Collects the poses whose mode is still locked, then copies out a random one or the first in list
// order. With none left it returns false and a default PoseInfo.
bool PoseReward::GetNextPose(PoseInfo& result) const {
    std::vector<const PoseInfo*> locked;
    for (const PoseInfo& pose : m_PosesAvailable)
        if (!PlayerModeUtils::ModeIsUnlocked(pose._PoseMode)) locked.push_back(&pose);
    if (locked.empty()) {
        result = PoseInfo{};
        return false;
    }
    const size_t pick =
        m_RandomSelect ? static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size()))) : 0;
    result = *locked[pick];
    return true;
}

void PoseReward::GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) {
    PoseInfo pose;
    if (!GetNextPose(pose)) return GrantFallback(m_OnNoPoseAvailable.get(), rewardText, rewardIcon);
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockItem);
    // Here true marks the mode as unlocked, which takes this pose out of the next GetNextPose
    // search.
    PlayerModeUtils::ModeLock(pose._PoseMode, true);
    IGameManager* gm = Hub();
    if (gm && gm->LevelManager())
        gm->LevelManager()->SetCurrentPose(pose._PoseMode);
    else
        Log::Error("Pose reward: no level flow in the scene; {} is unlocked but not played next",
                   PlayerModeUtils::ModeName(pose._PoseMode));
    rewardText = LocText("Generic.YouUnlocked") + "\n" + LocText("Poses." + pose._PoseName);
    // The pose's own icon comes first, then one from DrawMove if that is set, otherwise none.
    rewardIcon = pose._PoseIcon ? pose._PoseIcon : DrawMove ? DrawMove(pose._PoseMode) : nullptr;
    if (gm && gm->PreferencesManager()) gm->PreferencesManager()->SetHasUnlockedPose(true);
}

bool EnvironmentTileReward::GetNextEnvironment(EnvironmentTileRewardInfo& result) const {
    IGameManager* gm = Hub();
    const EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr;
    if (em == nullptr) {
        Log::Error("Tile reward: no environment manager in the scene; no environment to collect");
        return false;
    }
    const std::vector<Environment> unlocked = em->UnlockedEnvironmnts();
    // List order is the collecting order: with only the first entry unlocked, the second is
    // returned on every call until it is unlocked too.
    for (const EnvironmentTileRewardInfo& entry : EnvironmentTileRewards) {
        if (std::find(unlocked.begin(), unlocked.end(), entry.environment) != unlocked.end())
            continue;
        result = entry;
        return true;
    }
    return false;
}

int EnvironmentTileReward::Quantity() {
    EnvironmentTileRewardInfo next;
    // Zero when no environment is left to collect or there is no manager.
    return GetNextEnvironment(next) ? next.quantity : 0;
}

void EnvironmentTileReward::GetReward(std::optional<std::string>& rewardText,
                                      UiImageRef& rewardIcon) {
    EnvironmentTileRewardInfo next;
    if (!GetNextEnvironment(next))
        return GrantFallback(OnNoEnvionmentAvailable.get(), rewardText, rewardIcon);
    // Neither pointer needs a check here, because GetNextEnvironment returns true only when both
    // exist. This records which environment is being collected; it places no tiles itself.
    Hub()->EnvironmentManager()->SetCurrentEnvironmentBeingUnlocked(next.environment);
    // Empty text and no icon, so a tile reward adds neither a line nor a picture to the chest's
    // lists.
    rewardText = std::string();
    rewardIcon.reset();
}

void SkinReward::GetReward(std::optional<std::string>& rewardText, UiImageRef& rewardIcon) {
    rewardText.reset();
    rewardIcon.reset();
    IGameManager* gm = Hub();
    SkinsManager* skins = gm ? gm->SkinsManager() : nullptr;
    if (skins == nullptr) {
        Log::Error("Skin reward: no skins manager in the scene; \"{}\" not granted", skinName);
        return;
    }
    PlayerSkin* skin = nullptr;
    // The search runs to the end, so if two skins share the name the last one is unlocked.
    for (PlayerSkin* candidate : skins->playerSkins)
        if (candidate && candidate->name == skinName) skin = candidate;
    if (skin == nullptr) {
        Log::Error("Skin reward: no skin named \"{}\" in the skin list; nothing granted", skinName);
        return;
    }
    skins->UnlockSkin(skin);
    std::string upper = skin->name;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    rewardText = upper;
    rewardIcon = _rewardIcon;
}

}  // namespace pp
