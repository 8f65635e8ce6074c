#pragma once
// The chest on the win screen: every won level puts one point into it; full, it opens, grants
// the rewards of its type and the next chest starts empty with the next type and requirement.
// Its progress lives in the save (read at every use), so it survives reloads and restarts.

#include <memory>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "rewards/ChestDatas.h"

namespace pp {

class Animator;
class GameObject;
class Image;
class Text;
class Transform;

class Chest : public Cloneable<Chest> {
  public:
    // After the fill: true when a rewarded video may fill the rest of the chest.
    Event<bool> OnReward;
    std::shared_ptr<const ChestVariants> variants;
    // The panel: the gauge (its sprite the type's icon), the type's background behind it, the
    // percentage and the type's title. Any may be absent.
    ObjectPtr<Image> fill;
    ObjectPtr<Image> background;
    ObjectPtr<Image> outline;
    ObjectPtr<Text> percentageText;
    ObjectPtr<Text> titleText;
    // The opening's reward text, under the reward icons or alone.
    ObjectPtr<Text> youWonWithoutIcon;
    ObjectPtr<Text> youWonWithIcon;
    ObjectPtr<GameObject> chest;  // the chest's picture; it shrinks away as the chest opens
    // A hidden RewardIcon, copied into the container once per icon an opening shows.
    ObjectPtr<GameObject> m_RewardIconPrefab;
    ObjectPtr<Transform> m_RewardIconContainer;
    // The environment being collected: its whole picture behind four tile slots (the first four
    // children of `environmentTiles`, each with an image) and a hidden tile that is copied to
    // fly into its slot.
    ObjectPtr<Transform> environmentContainer;
    ObjectPtr<Image> environmentShadow;
    ObjectPtr<Transform> environmentTiles;
    ObjectPtr<GameObject> tilePrefab;
    float animationDuration = 0.8f;
    // The panel's animator: its show state pops the panel in; the point goes in as it is left
    // (ChestStatsController).
    ObjectPtr<Animator> chestAnimator;

    static constexpr const char* kShowState = "ShowChest";
    static constexpr const char* kShownState = "Shown";
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kTileGrowSeconds = 0.4f;
    static constexpr float kTileScatter = 160;  // how far from its slot a won tile appears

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
    // The panel shows the current type and its fill and plays its show; the point goes in as the
    // show is left. Without a show the point goes in at once.
    void ShowChest();
    void RefreshAll();

    // Moves a won tile into slot `tileIndex`: it settles at full size on the slot.
    void MoveSpriteInToPosition(GameObject& tile, int tileIndex);

    // What the last opening granted, for the panel and the autoplay's record.
    struct Opening {
        std::string chestName;
        std::string rewardsText;
        std::vector<UiImageRef> rewardIcons;
        std::vector<GrantedReward> granted;
        bool collectsTiles = false;  // it shows the environment being collected
        Environment environment = Environment::Forest;
        int tilesBefore = 0;  // in place before this opening
        int tilesWon = 0;     // the tile reward's tiles per grant
        int tilesPlaced = 0;  // of those, the ones that had a free slot
    };
    const Opening& LastOpening() const { return live_.lastOpening; }
    // An opening that collects tiles raises OnReward only once they have landed (and the
    // environment has unlocked), a second later.
    bool RewardHeld() const { return live_.rewardHeld; }
    int ChestsOpenedHere() const { return live_.opened; }

  private:
    void RefreshChestType();
    void ResetValues();
    void InitChestValue();
    void AnimateFill();
    void GetEnvironmentTiles(const ChestDatas& type);
    void CheckIfHasCollectedAllTiles();
    void ReleaseReward();
    // The opening's show once the chest's picture has shrunk away: the icons, then the tiles
    // or the text.
    void ShowOpening();
    void ShowTiles();
    void InstantiateIcons(const std::vector<UiImageRef>& icons);
    void ShowText(bool useIcons, const std::string& rewardsText);

    struct Live {
        Opening lastOpening;
        int opened = 0;
        bool rewardHeld = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
