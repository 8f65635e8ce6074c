#include "rewards/ChestDatas.h"

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "services/ABTestManager.h"

namespace pp {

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
        const int before = wallet();
        reward->GetReward(text, icon);
        if (icon) rewardIcons.push_back(icon);
        if (text) rewardsText += *text;
        if (granted) granted->push_back({reward->Type(), text.value_or(""), wallet() - before});
    }
    if (gm) gm->PlayConfetti();
}

const ChestSet& ChestVariants::Chosen() const {
    const RemoteConfigsAb& remote = ABTestManager::remoteAb;
    if (remote.CounterVersion) return counter;
    return remote.NewEnvironments ? newEnvironments : control;
}

}  // namespace pp
