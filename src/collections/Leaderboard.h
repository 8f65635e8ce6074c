#pragma once
// Shows the leaderboard the manager generates: one row per entry (the player's in its own
// look), ranks offset by a random amount so the list reads like a slice of a large table, and
// a glide down to the player's row.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/scene/PerInstance.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class GameObject;
class LeaderboardManager;
class RectTransform;
class ScrollView;
class VerticalLayout;

class Leaderboard : public Cloneable<Leaderboard> {
  public:
    static constexpr float kScrollSeconds = 2;

    ObjectPtr<RectTransform> entryParent;  // the rows' container, inside scrollRect
    // Row templates (prototypes carrying a LeaderboardEntry).
    const GameObject* entryPrefab = nullptr;
    const GameObject* playerEntryPrefab = nullptr;
    ObjectPtr<ScrollView> scrollRect;
    ObjectPtr<VerticalLayout> verticalLayoutGroup;
    // The rank offset is drawn from [min, max); equal bounds give that value.
    int offsetPositionMin = 0;
    int offsetPositionMax = 0;

    // Rows for the manager's last generation, then the glide to the player.
    void SpawnEntries();
    // Height (spacing + a row) × rows; the width stays.
    void SetEntryParentSize(int entryCount);
    void ScrollToPlayerEntry();
    // The offset drawn by the last SpawnEntries.
    int rankOffset() const { return live_.offset; }

  protected:
    // Subscribes when created, so a leaderboard generated at the end of the level is shown.
    void Awake() override;

  private:
    struct Live {
        LeaderboardManager* manager = nullptr;
        int offset = 0;
        TweenHandle scroll;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
