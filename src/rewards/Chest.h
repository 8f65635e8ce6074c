#pragma once
// The chest on the win screen: every won level puts one point into it; full, it opens, grants
// the rewards of its type and the next chest starts empty with the next type and requirement.
// Its progress lives in the save (read at every use), so it survives reloads and restarts.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "rewards/ChestDatas.h"

namespace pp {

class Image;
class Text;

class Chest : public Cloneable<Chest> {
  public:
    // After the fill: true when a rewarded video may fill the rest of the chest.
    Event<bool> OnReward;
    std::shared_ptr<const ChestVariants> variants;
    // The panel: the gauge (its sprite the type's icon), the type's background behind it, the
    // percentage and the type's title. Any may be absent.
    ObjectPtr<Image> fill;
    ObjectPtr<Image> background;
    ObjectPtr<Text> percentageText;
    ObjectPtr<Text> titleText;
    ObjectPtr<Text> youWonWithoutIcon;  // the opening's reward text
    float animationDuration = 0.8f;

    // The stored count of opened chests and the points in the current one (written clamped to
    // 0 … the current requirement).
    static int ChestLevel();
    static void SetChestLevel(int level);
    float ChestXp() const;
    void SetChestXp(float xp);

    // The set the remote flags choose (an empty one without data).
    const ChestSet& Set() const;
    const std::vector<std::shared_ptr<const ChestDatas>>& GetChestDatas() const;
    const std::vector<int>& GetChestLevelRequired() const;
    // The requirement at the level; the last one repeats for ever.
    float ChestLevelRequired() const;
    // The level modulo the number of types: the types cycle.
    int ChestTypeModulo() const;
    // The current type; nullptr without types.
    const ChestDatas* CurrentType() const;
    float XpPercent() const;
    bool CanLevelUp(float xp) const;
    bool CanLevelUpPercent() const;

    // One more point (or a full chest when `forceLevelUp`, after a watched video); a full chest
    // opens. Then OnReward says whether a video may fill the rest.
    void UpdateChestXp(bool forceLevelUp);
    // The chest opens: its statistic, the rewards of its type, the tiles of the environment being
    // collected, and the next chest (xp 0, level + 1).
    void RewardWon();
    // The panel shows the current type and its fill; the win screen calls it as it shows.
    void ShowChest();
    void RefreshAll();

    // What the last opening granted, for the panel and the autoplay's record.
    struct Opening {
        std::string chestName;
        std::string rewardsText;
        std::vector<UiImageRef> rewardIcons;
        std::vector<GrantedReward> granted;
        int tilesPlaced = 0;
    };
    const Opening& LastOpening() const { return live_.lastOpening; }
    int ChestsOpenedHere() const { return live_.opened; }

  private:
    void RefreshChestType();
    void ResetValues();
    void InitChestValue();
    void AnimateFill();
    void GetEnvironmentTiles(const ChestDatas& type);
    void CheckIfHasCollectedAllTiles();

    struct Live {
        Opening lastOpening;
        int opened = 0;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
