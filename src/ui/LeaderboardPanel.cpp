/*
 * Adds a scrolling leaderboard to the multiplier screen's panel. The build goes from the outside
 * in: a rounded background, an inset viewport that scrolls, and a container that stacks the rows.
 * The rows themselves are not made here; the Leaderboard component receives two row templates, one
 * plain and one highlighted for the player, along with the scroll view, layout and rank offsets it
 * works with.
 */
#include "ui/LeaderboardPanel.h"

#include "collections/Leaderboard.h"
#include "collections/LeaderboardEntry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/PrototypeCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "platform/ui/VerticalLayout.h"
#include "ui/GemCounter.h"
#include "ui/MultiplierScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UiElements.h"

namespace pp {
namespace {

using namespace ui;

// Reference-canvas units (1080 × 1920, y down): between the gem counter (down to y 170) and the
// headline's two lines (from y 395), three rows in view, the player's among them once the glide
// is over.
constexpr float kPanelY = 284;
constexpr float kInset = 8;
constexpr Vec2 kRow{884, 58};
constexpr float kRowGap = 6;
// Three rows of 58, two gaps of 6 and two insets of 8 make 202 high; 884 plus both insets makes
// 900 wide. Centred on kPanelY, the panel spans y 183 to 385, which fits the space described
// above.
constexpr Vec2 kPanelSize{kRow.x + 2 * kInset, 3 * kRow.y + 2 * kRowGap + 2 * kInset};
constexpr float kRowText = 38;

// Hand-tuned so the ranks read like a slice of a large table.
constexpr int kRankOffsetMin = 1500;
constexpr int kRankOffsetMax = 1600;

const Color kPanelColor{0.08f, 0.06f, 0.18f, 0.62f};
const Color kRowColor{1, 1, 1, 0.16f};
const Color kPlayerRowColor = Color::FromRgb(0xffc531);

// `x` is the text's left edge measured from the row's left edge, whatever the alignment, because
// anchor and pivot both sit at the left middle.
Text* RowText(Transform* row, const char* name, float x, float width, TextAlign align) {
    GameObject* go = Element(name, row);
    go->GetComponent<RectTransform>()->Place({0, 0.5f}, {width, kRow.y}, {x, 0}, {0, 0.5f});
    Text* text = Label(go, "", kRowText, true, 3);
    text->wrap = false;
    text->style.align = align;
    return text;
}

GameObject* BuildRowTemplate(Engine& engine, const char* name, Color color) {
    GameObject* row = engine.CreatePrototype(name);
    row->AddComponent<RectTransform>()->Place({0.5f, 0}, kRow);
    // A radius of half the height rounds the row's ends into full half circles.
    row->AddComponent<Image>(color, SharedRoundedRect(static_cast<int>(kRow.x),
                                                      static_cast<int>(kRow.y), kRow.y * 0.5f));
    auto* entry = row->AddComponent<LeaderboardEntry>();
    Transform* t = &row->transform();
    // The columns must not overlap within the 884 units: rank takes 24 to 174, name 190 to 610,
    // score 640 to 790, and the gem 814 to 860.
    entry->rankText = RowText(t, "Rank", 24, 150, TextAlign::Left);
    entry->nameText = RowText(t, "Name", 190, 420, TextAlign::Left);
    entry->scoreText = RowText(t, "Score", 640, 150, TextAlign::Right);
    // Drawn on the first call and shared by both templates.
    static const UiImageRef gem = MakeGemIcon(46);
    GameObject* icon = Element("Gem", t);
    // Half the gem's width plus a margin of 24, so its centre lies 47 in from the right edge.
    icon->GetComponent<RectTransform>()->Place({1, 0.5f}, {46, 46}, {-23 - 24, 0});
    icon->AddComponent<Image>(Color{1, 1, 1, 1}, gem);
    return row;
}

// Each design has its own kept handle, slot 0 plain and slot 1 the player's, so one never stands
// in for the other. The lambda holds the recipe for building the one asked for.
const GameObject* RowTemplate(Engine& engine, bool player) {
    static Handle<GameObject> kept[2];
    return CachedPrototype(kept[player ? 1 : 0], engine, [player](Engine& e) {
        return player ? BuildRowTemplate(e, "LeaderboardPlayerRow", kPlayerRowColor)
                      : BuildRowTemplate(e, "LeaderboardRow", kRowColor);
    });
}

}  // namespace

Leaderboard* BuildLeaderboardPanel(ScreenManager& manager) {
    auto* screen = dynamic_cast<MultiplierScreen*>(manager.multiplierScreen);
    Transform* panel = screen ? screen->transform().Find("Panel") : nullptr;
    // A missing screen, one of another class and one without a "Panel" child all end here. Nothing
    // has been created yet, so the scene is unchanged, and the caller must expect null.
    if (!panel) {
        Log::Error("BuildLeaderboardPanel: no multiplier screen to show the leaderboard on");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    GameObject* root = Placed("Leaderboard", panel, kPanelY, kPanelSize);
    root->AddComponent<Image>(kPanelColor, SharedRoundedRect(static_cast<int>(kPanelSize.x),
                                                             static_cast<int>(kPanelSize.y), 29));
    GameObject* viewport = Element("Viewport", &root->transform());
    // Leaves 884 by 186 inside the panel: exactly one row wide and three rows with their gaps
    // high.
    viewport->GetComponent<RectTransform>()->Stretch(kInset);
    auto* scroll = viewport->AddComponent<ScrollView>();
    GameObject* rows = Element("Rows", &viewport->transform());
    auto* layout = rows->AddComponent<VerticalLayout>();
    layout->spacing = kRowGap;
    layout->fitHeight = false;  // the leaderboard sizes its rows' container itself
    scroll->content = rows->GetComponent<RectTransform>();
    scroll->SetScroll(0);

    auto* board = root->AddComponent<Leaderboard>();
    board->entryParent = rows->GetComponent<RectTransform>();
    board->entryPrefab = RowTemplate(engine, false);
    board->playerEntryPrefab = RowTemplate(engine, true);
    board->scrollRect = scroll;
    board->verticalLayoutGroup = layout;
    board->offsetPositionMin = kRankOffsetMin;
    board->offsetPositionMax = kRankOffsetMax;
    // The screen keeps the panel's object, while the caller gets the component on it.
    screen->leaderboard = root;
    return board;
}

}  // namespace pp
