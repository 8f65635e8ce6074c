#include "rewards/Chest.h"

#include <algorithm>
#include <cmath>

#include "collections/EnvironmentManager.h"
#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/RewardIcon.h"
#include "rewards/RewardPictures.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"
#include "util/LocText.h"

namespace pp {
namespace {

constexpr int kTilesPerEnvironment = kEnvironmentTileCount;
constexpr float kUnlockCheckSeconds = 1;
constexpr float kContainerShrinkSeconds = 0.3f;
constexpr float kIconSpacing = 170;  // reference-canvas units between the icons' centres
constexpr int kPictureSize = 256;

const ChestSet& EmptySet() {
    static const ChestSet empty;
    return empty;
}

constexpr float kBesideTiles = 120;  // how far the icons and the tiles stand from the middle

// Moves an element sideways from the middle of its parent, keeping its height.
void Shift(Transform& t, float x) {
    const Vec3 at = t.localPosition();
    t.SetLocalPosition({x, at.y, at.z});
}

// The fill as a whole percentage, a half rounding to the even neighbour.
int RoundedPercent(float fraction) {
    return static_cast<int>(std::nearbyint(fraction * 100));
}

}  // namespace

void Chest::ShowChest() {
    RefreshChestType();
    ResetValues();
    InitChestValue();
    if (!chestAnimator || !chestAnimator->HasState(kShowState)) {
        Log::Warning("Chest: no show to play; the level's point goes in at once");
        return UpdateChestXp(false);
    }
    chestAnimator->Play(kShowState, 0, 0);
}

void Chest::RefreshAll() {
    RefreshChestType();
    ResetValues();
}

void Chest::RefreshChestType() {
    const ChestDatas* type = CurrentType();
    if (type == nullptr) return;  // no data: logged where a point would go in
    if (fill) fill->sprite = type->icon ? type->icon : fill->sprite;
    if (background && type->background) background->sprite = type->background;
    if (outline && type->background) outline->sprite = type->background;
    if (titleText) titleText->SetText(LocText("Generic." + type->chestName));
}

void Chest::ResetValues() {
    if (fill) fill->fillAmount = 0;
    if (percentageText) percentageText->SetText("0%");
}

void Chest::InitChestValue() {
    if (GetChestDatas().empty()) return;
    if (fill) fill->fillAmount = XpPercent();
    if (percentageText) percentageText->SetText(std::to_string(RoundedPercent(XpPercent())) + "%");
}

void Chest::AnimateFill() {
    const float fraction = std::min(XpPercent(), 1.0f);
    if (percentageText) {
        Tweens::Kill(percentageText.get());
        Tweens::Counter(*percentageText, 0, static_cast<int>(std::floor(fraction * 100)),
                        animationDuration, "{}%");
    }
    if (fill) {
        Tweens::Kill(fill.get());
        Tweens::Fill(*fill, fraction, animationDuration);
    }
}

int Chest::ChestLevel() {
    return Saved::Get(SaveKeys::EndChestLevel);
}

void Chest::SetChestLevel(int level) {
    Saved::Set(SaveKeys::EndChestLevel, level);
}

float Chest::ChestXp() const {
    return Saved::Get(SaveKeys::EndChestXp);
}

void Chest::SetChestXp(float xp) {
    Saved::Set(SaveKeys::EndChestXp, std::clamp(xp, 0.0f, ChestLevelRequired()));
}

const ChestSet& Chest::Set() const {
    return variants ? variants->Chosen() : EmptySet();
}

const std::vector<std::shared_ptr<const ChestDatas>>& Chest::GetChestDatas() const {
    return Set().types;
}

const std::vector<int>& Chest::GetChestLevelRequired() const {
    return Set().levelRequired;
}

float Chest::ChestLevelRequired() const {
    const std::vector<int>& required = GetChestLevelRequired();
    if (required.empty()) {
        // The data loader refuses an empty list; a chest without data opens at every win.
        Log::Warning("Chest: no requirements; every chest needs 1 point");
        return 1;
    }
    const int last = static_cast<int>(required.size()) - 1;
    return static_cast<float>(required[std::clamp(ChestLevel(), 0, last)]);
}

int Chest::ChestTypeModulo() const {
    const int count = static_cast<int>(GetChestDatas().size());
    if (count == 0) return 0;
    const int level = ChestLevel() % count;
    return level < 0 ? level + count : level;  // a damaged negative level still names a type
}

const ChestDatas* Chest::CurrentType() const {
    const auto& types = GetChestDatas();
    return types.empty() ? nullptr : types[ChestTypeModulo()].get();
}

float Chest::XpPercent() const {
    return ChestXp() / ChestLevelRequired();
}

bool Chest::CanLevelUp(float xp) const {
    return ChestLevelRequired() <= ChestXp() + xp;
}

bool Chest::CanLevelUpPercent() const {
    return XpPercent() >= 1;
}

void Chest::UpdateChestXp(bool forceLevelUp) {
    if (GetChestDatas().empty()) {
        // Without chest data the progress is kept for when the data is back.
        Log::Warning("Chest: no chest types; the level's point is not counted");
        if (OnReward.Count() > 0) OnReward.Raise(false);
        return;
    }
    const float required = ChestLevelRequired();
    const float before = ChestXp();
    const bool useRv = !ABTestManager::remoteAb.CounterVersion &&
                       PublisherSdk::RewardedVideoReady() && before + 1 < required;
    SetChestXp(forceLevelUp ? required : before + 1);
    const bool full = XpPercent() >= 1;
    AnimateFill();
    if (full) RewardWon();
    if (live_.lastOpening.collectsTiles && full) {
        // The way on waits for the tiles to land and the environment to unlock: a player who
        // left at once would take the unlock's show away (and the unlock to the next chest).
        live_.rewardHeld = true;
        return;
    }
    if (OnReward.Count() > 0) OnReward.Raise(full ? false : useRv);
}

void Chest::ReleaseReward() {
    if (!live_.rewardHeld) return;
    live_.rewardHeld = false;
    if (OnReward.Count() > 0) OnReward.Raise(false);
}

void Chest::RewardWon() {
    const ChestDatas* type = CurrentType();
    live_.lastOpening = Opening{};
    ++live_.opened;
    IGameManager* gm = Hub();
    if (gm && gm->StatisticsManager())
        // A plain count: a run of openings kept in memory would restart with every level's
        // scene and never pass 1.
        gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_CHESTS_OPENED, 1, true);
    else
        Log::Error("Chest: no statistics manager in the scene; the opening is not counted");
    if (type == nullptr) {
        Log::Error("Chest: no chest types; the chest opens with nothing in it");
    } else {
        live_.lastOpening.chestName = type->chestName;
        type->GetReward(live_.lastOpening.rewardsText, live_.lastOpening.rewardIcons,
                        &live_.lastOpening.granted);
    }
    // The next chest starts at once, not after the opening's show: a scene reload during the
    // show must not leave a full chest that opens (and grants) a second time.
    Saved::Set(SaveKeys::EndChestXp, 0.0f);
    SetChestLevel(ChestLevel() + 1);

    const EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr;
    if (type && em && ABTestManager::remoteAb.NewEnvironments &&
        em->UnlockedEnvironmnts().size() < em->UnLockableEnvironments().size())
        GetEnvironmentTiles(*type);

    // The picture shrinks away, then the panel shows what was won.
    if (!chest) return ShowOpening();
    Tweens::Kill(chest.get());
    Tweens::Scale(chest->transform(), 0.0f, kShrinkSeconds).OnComplete([this] { ShowOpening(); });
}

void Chest::ShowOpening() {
    const Opening& opening = live_.lastOpening;
    const bool useIcons = !opening.rewardIcons.empty();
    if (useIcons) InstantiateIcons(opening.rewardIcons);
    if (chest) chest->SetActive(false);
    if (opening.collectsTiles)
        ShowTiles();
    else
        ShowText(useIcons, opening.rewardsText);
}

void Chest::InstantiateIcons(const std::vector<UiImageRef>& icons) {
    if (!m_RewardIconContainer || !m_RewardIconPrefab) {
        Log::Warning("Chest: no icon container or icon template; {} icons not shown", icons.size());
        return;
    }
    m_RewardIconContainer->gameObject()->SetActive(true);
    Engine& engine = gameObject()->engine();
    for (const UiImageRef& icon : icons) {
        if (!icon) continue;
        GameObject* made = engine.Instantiate(*m_RewardIconPrefab, m_RewardIconContainer.get());
        made->SetActive(true);
        if (auto* shown = made->GetComponent<RewardIcon>()) shown->PlayIcon(icon);
    }
    // A row centred on the container.
    const int count = m_RewardIconContainer->childCount();
    for (int i = 0; i < count; ++i) {
        auto* rect =
            m_RewardIconContainer->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kIconSpacing;
        if (rect) rect->Place({0.5f, 0.5f}, rect->sizeDelta, {x, 0});
    }
}

void Chest::ShowText(bool useIcons, const std::string& rewardsText) {
    Text* label = useIcons ? youWonWithIcon.get() : youWonWithoutIcon.get();
    if (!label) return;
    label->SetText(rewardsText);
    GameObject* go = label->gameObject();
    go->SetActive(true);
    go->transform().SetLocalScale({0, 0, 0});
    Tweens::Scale(go->transform(), 1.0f, animationDuration);
}

void Chest::ShowTiles() {
    const Opening& opening = live_.lastOpening;
    IGameManager* gm = Hub();
    const EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr;
    if (!em) return Log::Error("Chest: no environment manager to show the tiles of");
    const EnvironmentInfo info = em->GetEnvironmentInfo(opening.environment);
    ShowText(true, LocText("Environments." + info.name));
    if (!environmentContainer || !environmentTiles) {
        Log::Warning("Chest: no tile panel; the tiles of {} are counted but not shown", info.name);
        return;
    }
    environmentContainer->gameObject()->SetActive(true);
    environmentContainer->SetLocalScale({1, 1, 1});
    // The icons won with the tiles stand beside them, not under them.
    if (m_RewardIconContainer && m_RewardIconContainer->gameObject()->activeSelf()) {
        Shift(*m_RewardIconContainer, -kBesideTiles);
        Shift(*environmentContainer, kBesideTiles);
    }
    if (environmentShadow) environmentShadow->sprite = EnvironmentPicture(info, kPictureSize);
    const int slots = std::min(environmentTiles->childCount(), kTilesPerEnvironment);
    for (int slot = 0; slot < slots; ++slot) {
        auto* image = environmentTiles->GetChild(slot)->gameObject()->GetComponent<Image>();
        if (!image) continue;
        image->sprite = EnvironmentTilePicture(info, slot, kPictureSize / 2);
        image->SetEnabled(slot < opening.tilesBefore);
    }
    if (percentageText) {
        // Past the fourth tile a grant only fills the picture: the count stops at 100 %.
        const int tiles = std::min(opening.tilesBefore + opening.tilesWon, kTilesPerEnvironment);
        Tweens::Kill(percentageText.get());
        Tweens::Counter(*percentageText, 0, tiles * 100 / kTilesPerEnvironment, animationDuration,
                        "{}%");
    }
    if (!tilePrefab) return Log::Warning("Chest: no tile template; the won tiles do not fly in");
    Engine& engine = gameObject()->engine();
    for (int i = 0; i < opening.tilesPlaced; ++i) {
        const int slot = opening.tilesBefore + i;
        if (slot >= slots) break;
        Transform* slotTransform = environmentTiles->GetChild(slot);
        GameObject* tile = engine.Instantiate(*tilePrefab, slotTransform);
        tile->SetActive(true);
        if (auto* image = tile->GetComponent<Image>())
            image->sprite = EnvironmentTilePicture(info, slot, kPictureSize / 2);
        // It appears scattered around its slot, at the slot's size.
        auto* rect = tile->GetComponent<RectTransform>();
        const auto* slotRect = slotTransform->gameObject()->GetComponent<RectTransform>();
        const Vec2 scatter{Random::Range(-1.0f, 1.0f) * kTileScatter,
                           Random::Range(-1.0f, 1.0f) * kTileScatter};
        if (rect && slotRect) rect->Place({0.5f, 0.5f}, slotRect->sizeDelta, scatter);
        tile->transform().SetLocalScale({0, 0, 0});
        Handle<GameObject> flying(tile);
        Tweens::Scale(tile->transform(), 1.5f, kTileGrowSeconds)
            .SetDelay(static_cast<float>(i) / 5)
            .SetEase(Ease::OutBack)
            .OnComplete([this, flying, slot] {
                if (GameObject* t = flying.Get()) MoveSpriteInToPosition(*t, slot);
            });
    }
}

void Chest::MoveSpriteInToPosition(GameObject& tile, int tileIndex) {
    (void)tileIndex;  // the tile already sits under its slot: the slot's centre is its origin
    Tweens::Scale(tile.transform(), 1.0f, kTileGrowSeconds);
    Tweens::LocalMove(tile.transform(), {0, 0, 0}, kTileGrowSeconds);
}

void Chest::GetEnvironmentTiles(const ChestDatas& type) {
    EnvironmentManager* em = Hub()->EnvironmentManager();
    int n = 0;
    auto tile = std::find_if(type.rewards.begin(), type.rewards.end(), [](const auto& reward) {
        return reward && reward->Type() == RewardType::EnvironmentTile;
    });
    if (tile != type.rewards.end())
        n = (*tile)->Quantity();
    else
        Log::Warning("Chest: type \"{}\" grants no environment tiles", type.chestName);
    const Environment e = em->GetCurrentEnvironmentBeingUnlocked();
    // The tiles show once the chest has shrunk away: their pictures are painted meanwhile.
    if (const EnvironmentInfo info = em->GetEnvironmentInfo(e); info.paintPicturesAhead)
        info.paintPicturesAhead(e);
    const int held = em->GetEnvironmentTilesAmount(e);
    Opening& opening = live_.lastOpening;
    opening.collectsTiles = true;
    opening.environment = e;
    opening.tilesBefore = std::min(held, kTilesPerEnvironment);
    opening.tilesWon = n;
    for (int i = 0; i < n && held + i < kTilesPerEnvironment; ++i) {
        em->IncrementEnvironmentTilesAmount(e, 1);
        ++opening.tilesPlaced;
    }
    // The unlock waits for the tiles to land; one left pending by a reload is made at the next
    // opening, which finds the four tiles already there.
    Tweens::DelayedCall(
        kUnlockCheckSeconds,
        [this] {
            CheckIfHasCollectedAllTiles();
            ReleaseReward();
        },
        false, this);
}

void Chest::CheckIfHasCollectedAllTiles() {
    IGameManager* gm = Hub();
    EnvironmentManager* em = gm ? gm->EnvironmentManager() : nullptr;
    if (em == nullptr) return Log::Error("Chest: no environment manager to unlock with");
    const Environment e = em->GetCurrentEnvironmentBeingUnlocked();
    if (em->GetEnvironmentTilesAmount(e) < kTilesPerEnvironment) return;
    gm->PlayConfetti();
    SoundManager::PlaySfx(SoundManager::GameSoundData().onUnlockItem);
    em->UnlockEnvironment(e, true);
    if (environmentContainer) {
        Tweens::Kill(environmentContainer->gameObject());
        Tweens::Scale(*environmentContainer, 0.0f, kContainerShrinkSeconds);
    }
    const EnvironmentInfo info = em->GetEnvironmentInfo(e);
    if (m_RewardIconContainer) Shift(*m_RewardIconContainer, 0);  // the row takes the middle again
    InstantiateIcons({EnvironmentPicture(info, kPictureSize)});
    ShowText(true,
             LocTextUpper("Generic.YouUnlocked") + "\n " + LocText("NewEnvironments." + info.name));
}

}  // namespace pp
