/*
 * Rebuilds the visible rows when the manager raises its generation event, then glides from the top
 * of the list to the player's row. The entries themselves stay with the manager; this component
 * holds the manager pointer, the rank offset and the running scroll tween. Awake has to find the
 * manager first, since spawning and scrolling both read from it.
 */
#include "collections/Leaderboard.h"

#include <string>

#include "collections/LeaderboardEntry.h"
#include "collections/LeaderboardManager.h"
#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"

namespace pp {

void Leaderboard::Awake() {
    IGameManager* gm = Hub();
    live_.manager = gm ? gm->LeaderboardManager() : nullptr;
    if (!live_.manager) {
        Log::Error("Leaderboard \"{}\": no leaderboard manager to show", gameObject()->name());
        return;
    }
    live_.manager->OnGenerateLeaderBoard.Add(this, [this] { SpawnEntries(); });
}

void Leaderboard::SpawnEntries() {
    LeaderboardManager* manager = live_.manager;
    if (!manager || !entryParent) {
        Log::Error("Leaderboard \"{}\": no manager or no row container", gameObject()->name());
        return;
    }
    Engine& engine = gameObject()->engine();
    Transform& parent = entryParent->transform();
    // Gone at the end of the frame; hidden now, so the layout stacks the new rows only.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        GameObject* row = parent.GetChild(i)->gameObject();
        row->SetActive(false);
        engine.Destroy(row);
    }
    // Equal or reversed bounds skip the draw and give the minimum. Bounds of 100 and 200 give 100
    // to 199, so the top row's rank reads 101 to 200.
    live_.offset = offsetPositionMax > offsetPositionMin
                       ? Random::Range(offsetPositionMin, offsetPositionMax)
                       : offsetPositionMin;
    const auto& rows = manager->currentEntries;
    SetEntryParentSize(static_cast<int>(rows.size()));
    const int playerPosition = manager->PlayerEntry().position;
    for (const LeaderboardEntryInfo& info : rows) {
        // The player is recognised by position, which is unique, as an opponent may share the name
        // or score. Without a template of its own the player's row uses the common one.
        const GameObject* prefab =
            info.position == playerPosition && playerEntryPrefab ? playerEntryPrefab : entryPrefab;
        if (!prefab) {
            Log::Error("Leaderboard \"{}\": no row template", gameObject()->name());
            return;
        }
        GameObject* row = engine.Instantiate(*prefab, &parent);
        auto* entry = row->GetComponent<LeaderboardEntry>();
        // A row lacking the component stays in the list with its template's texts.
        if (!entry) continue;
        if (entry->nameText) entry->nameText->SetText(info.name);
        if (entry->scoreText) entry->scoreText->SetText(std::to_string(info.score));
        if (entry->rankText) entry->rankText->SetText(std::to_string(live_.offset + info.position));
    }
    ScrollToPlayerEntry();
}

void Leaderboard::SetEntryParentSize(int entryCount) {
    if (!entryParent) return;
    float rowHeight = 0;
    // The common template's height stands for all rows, the player's included. With spacing 10 and
    // height 90, 30 rows make 3000.
    if (entryPrefab)
        if (auto* rect = entryPrefab->GetComponent<RectTransform>()) rowHeight = rect->sizeDelta.y;
    const float spacing = verticalLayoutGroup ? verticalLayoutGroup->spacing : 0;
    entryParent->sizeDelta.y = (spacing + rowHeight) * static_cast<float>(std::max(0, entryCount));
}

void Leaderboard::ScrollToPlayerEntry() {
    if (!scrollRect || !live_.manager) return;
    // A glide still running would write the same scroll position as the new one.
    live_.scroll.Kill();
    const int count = static_cast<int>(live_.manager->currentEntries.size());
    // No rows means no divisor for the fraction below, so the list just rests at the top.
    if (count == 0) {
        scrollRect->SetVerticalNormalizedPosition(1);
        return;
    }
    // 1 is the top and 0 the bottom: of 30 rows, position 15 gives 15/30 = 0.5 and position 30
    // gives 0.
    const float to = static_cast<float>(count - live_.manager->PlayerEntry().position) /
                     static_cast<float>(count);
    ScrollView* view = scrollRect.get();
    live_.scroll = Tweens::Float(
                       1, to, kScrollSeconds,
                       [view](float v) { view->SetVerticalNormalizedPosition(v); }, view)
                       .SetEase(Ease::OutCubic);
}

}  // namespace pp
