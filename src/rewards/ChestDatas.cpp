/*
 * Grants one chest type's rewards and reports what each of them really gave. A reward only hands
 * back text and an icon, so GetReward measures the wallet around each grant and Describe combines
 * that difference with the saved state to fill the record. The order matters: Describe has to run
 * straight after its own reward, before the next one changes the same save keys.
 */
#include "rewards/ChestDatas.h"

#include "collections/Environment.h"
#include "core/Hub.h"
#include "core/PlayerMode.h"
#include "core/SaveKeys.h"
#include "obstacles/GemsManager.h"
#include "services/ABTestManager.h"

namespace pp {
namespace {

// What a reward granted, read back from what it changed.
GrantedReward Describe(const Rewards& reward, std::string text, int gems) {
    GrantedReward out{reward.Type(), "", std::move(text), gems};
    // A pose reward that fell back and paid 30 gems is recorded as Gems with the name "30".
    if (gems > 0 && out.kind != RewardType::Gems) out.kind = RewardType::Gems;  // a fallback
    switch (out.kind) {
        case RewardType::Gems:
            out.name = std::to_string(gems);
            break;
        case RewardType::Pose:
            out.name = PlayerModeUtils::ModeName(
                static_cast<PlayerMode>(Saved::Get(SaveKeys::LatestPoseUsed)));
            break;
        case RewardType::EnvironmentTile:
            out.name = EnvironmentName(
                static_cast<Environment>(Saved::Get(SaveKeys::EnvironmentBeingUnlocked)));
            break;
        case RewardType::Skin:
            out.name = std::string(reward.SkinName());
            break;
    }
    return out;
}

}  // namespace

void ChestDatas::GetReward(std::string& rewardsText, std::vector<UiImageRef>& rewardIcons,
                           std::vector<GrantedReward>* granted) const {
    rewardsText.clear();
    rewardIcons.clear();
    IGameManager* gm = Hub();
    auto wallet = [gm] { return gm && gm->GemsManager() ? gm->GemsManager()->TotalGems() : 0; };
    for (const std::shared_ptr<Rewards>& reward : rewards) {
        if (!reward) continue;
        std::optional<std::string> text;
        UiImageRef icon;
        // Read again for each reward, so with 100 gems before and 130 after, this reward alone is
        // credited with 30.
        const int before = wallet();
        reward->GetReward(text, icon);
        if (icon) rewardIcons.push_back(icon);
        // One reward a line: joined end to end the texts run into each other.
        if (text && !text->empty()) rewardsText += (rewardsText.empty() ? "" : "\n") + *text;
        if (granted) granted->push_back(Describe(*reward, text.value_or(""), wallet() - before));
    }
    if (gm) gm->PlayConfetti();
}

const ChestSet& ChestVariants::Chosen() const {
    const RemoteConfigsAb& remote = ABTestManager::remoteAb;
    // CounterVersion is tested first, so NewEnvironments has no effect while it is on.
    if (remote.CounterVersion) return counter;
    return remote.NewEnvironments ? newEnvironments : control;
}

}  // namespace pp
