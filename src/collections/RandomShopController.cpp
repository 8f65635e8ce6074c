/*
 * Runs a shop in which gems unlock a randomly drawn item. Start checks the dependencies, prepares
 * the views and then builds the tiles; the map of tiles by item name is what refreshing, the
 * cursor and scrolling work on afterwards. A purchase pays, marks the item bought and then lets a
 * cursor hop over the tiles until it rests on that item. Draws run on a clock-seeded sequence and
 * then restore the shared one. Rewarded videos credit gems through the same money accessor that
 * pays for purchases.
 */
#include "collections/RandomShopController.h"

#include <chrono>

#include "collections/IMoneyAccessor.h"
#include "collections/RandomShopItem.h"
#include "collections/ShopButtons.h"
#include "collections/ShopUtils.h"
#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "services/HapticsManager.h"
#include "services/PublisherSdk.h"
#include "services/RewardedVideoFor.h"
#include "services/SoundManager.h"
#include "util/LocText.h"

namespace pp {
namespace {

// The pointer to member lets callers name a clip while the sound data is fetched at the moment of
// playing.
void Play(AudioClipRef GameSoundData::*clip) {
    SoundManager::PlaySfx(SoundManager::GameSoundData().*clip);
}

void Label(Button* button, const std::string& text) {
    if (!button) return;
    if (ShopButton* shopButton = button->GetComponent<ShopButton>())
        shopButton->SetText(text);
    else
        Log::Warning("Shop button \"{}\" has no label", button->gameObject()->name());
}

}  // namespace

int RandomShopController::ClockMillisecond() {
    if (millisecondClock) return millisecondClock();
    // The millisecond within the current second, 0 to 999, serves as the seed; millisecondClock,
    // when set, replaces it.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                            1000);
}

void RandomShopController::Start() {
    if (!InitDependencies()) return;
    InitViews();
    InitShopView();
}

void RandomShopController::OnEnable() {
    // Before the tiles are built there is nothing to refresh, and RenderShopItems updates each
    // tile as it makes it.
    if (!live_.views.empty()) UpdateUIs();
}

void RandomShopController::Update() {
    // Checked each frame because a video can become ready at any time, and a pending one must keep
    // the button locked.
    if (getMoneyButton)
        getMoneyButton->interactable = !live_.videoPending && PublisherSdk::RewardedVideoReady();
}

void RandomShopController::InitShopView() {
    Label(buyRandomButton, LocText("Shop.BuyRandom") + " " +
                               ShopUtils::formatPrice(static_cast<float>(priceForRandomUnlock)));
    Label(getMoneyButton, LocText("Shop.Get") + " " +
                              ShopUtils::formatPrice(static_cast<float>(numberOfGemsWithRv)));
    if (buyRandomButton) buyRandomButton->onClick.Add(this, [this] { OnClickBuy(); });
    if (getMoneyButton) getMoneyButton->onClick.Add(this, [this] { OnGetMoneyButton(); });
    RenderShopItems();
}

void RandomShopController::RenderShopItems() {
    if (!shopItemsParent) {
        Log::Error("RandomShopController: no parent for the tiles");
        return;
    }
    if (!shopItemPrefab || !shopItemPrefab->GetComponent<RandomShopItem>()) {
        Log::Error("RandomShopController: no tile template with a RandomShopItem");
        return;
    }
    Engine& engine = gameObject()->engine();
    for (int i = shopItemsParent->childCount() - 1; i >= 0; --i)
        engine.Destroy(shopItemsParent->GetChild(i)->gameObject());
    int index = 0;
    for (const auto& item : shopItems) {
        // Tiles are keyed by name, so a second item with the same name gets none. The index
        // advances just for tiles made, which leaves no holes in the grid.
        if (!item || live_.views.count(item->name)) continue;
        GameObject* tile = engine.Instantiate(*shopItemPrefab, shopItemsParent.get());
        // Not null, since the template was checked for this component above.
        auto* view = tile->GetComponent<RandomShopItem>();
        view->shopItem = item;
        view->OnClickShopItem.Add(
            this, [this](const std::shared_ptr<ShopItem>& clicked) { OnClickShopItem(clicked); });
        view->UpdateUI();
        PlaceTile(*tile, index++);
        live_.views[item->name] = view;
    }
    // The tiles' span, so a scroll view around them knows how far it goes.
    const int rows = (index + gridColumns - 1) / std::max(1, gridColumns);
    // Each row takes a tile height and a gap, matching PlaceTile; 7 tiles in 3 columns round up to
    // 3 rows.
    if (auto* rect = shopItemsParent->gameObject()->GetComponent<RectTransform>())
        rect->sizeDelta.y = static_cast<float>(rows) * (tileSize.y + tileGap);
}

void RandomShopController::PlaceTile(GameObject& tile, int index) const {
    auto* rect = tile.GetComponent<RectTransform>();
    if (!rect) rect = tile.AddComponent<RectTransform>();
    const int columns = std::max(1, gridColumns);
    // Columns are centred around 0: three give -1, 0 and 1, two give -0.5 and 0.5.
    const float column = static_cast<float>(index % columns) - (columns - 1) * 0.5f;
    const float row = static_cast<float>(index / columns);
    // The vertical offset points at the tile's middle, hence the added half height, which
    // ScrollIntoView takes off again.
    rect->Place(
        {0.5f, 0}, tileSize,
        {column * (tileSize.x + tileGap), row * (tileSize.y + tileGap) + tileSize.y * 0.5f});
}

void RandomShopController::OnClickBuy() {
    Play(&GameSoundData::buttonClicked);
    if (NotAvailableItems().empty()) return;  // everything is owned: nothing is spent
    Buy();
}

void RandomShopController::Buy() {
    IMoneyAccessor* purse = moneyAccessor();
    if (!purse) {
        Log::Error("RandomShopController: no money accessor to pay with");
        return;
    }
    const auto locked = NotAvailableItems();
    if (locked.empty()) {
        Log::Warning("RandomShopController: nothing left to buy, nothing spent");
        return;
    }
    // A refused payment ends here, before any item is touched.
    if (!purse->Buy(static_cast<float>(priceForRandomUnlock))) return;
    // The last locked item needs no draw, and the cursor would have no second tile to hop to.
    if (locked.size() == 1) {
        locked.front()->ItemBought();
        UpdateUIs();
        Play(&GameSoundData::onUnlockItem);
        return;
    }
    const int bought = DrawIndex(static_cast<int>(locked.size()));
    // The item is owned before the animation starts, so a run cut short cannot lose what was paid
    // for.
    locked[static_cast<size_t>(bought)]->ItemBought();
    // The list was taken before the purchase and still holds the bought item, so the cursor can
    // land on it.
    BuyAnimation(locked, bought);
}

void RandomShopController::BuyAnimation(std::vector<std::shared_ptr<ShopItem>> locked,
                                        int boughtIndex) {
    // The steps run after this call has returned, so they share ownership of the list and the
    // cursor.
    auto items = std::make_shared<std::vector<std::shared_ptr<ShopItem>>>(std::move(locked));
    auto cursor = std::make_shared<int>(0);
    const int hops = static_cast<int>(animationWaitSteps.size());
    Routine routine;
    for (int i = 0; i < hops; ++i) {
        // The final hop goes to the bought item; earlier ones just have to leave the current tile.
        const bool last = i == hops - 1;
        routine.Then([this, items, cursor, last, boughtIndex] {
            *cursor =
                last ? boughtIndex : RandomIndexExcept(static_cast<int>(items->size()), *cursor);
            ChangeCursorPosition((*items)[static_cast<size_t>(*cursor)]->name);
            IGameManager* gm = Hub();
            if (gm && gm->HapticsManager()) gm->HapticsManager()->SoftHaptic();
            Play(&GameSoundData::onSwipe);
        });
        routine.Wait(animationWaitSteps[static_cast<size_t>(i)]);
    }
    // Added outside the loop, so the refresh and sound still come when there are no hops.
    routine.Then([this] {
        UpdateUIs();
        Play(&GameSoundData::onUnlockItem);
    });
    StartRoutine(std::move(routine));
}

int RandomShopController::RandomIndexExcept(int length, int except) {
    int candidate = 0;
    // Index 0 is returned at once unless it is the excluded one: with 5 items, a cursor at 3 gives
    // 0, while a cursor at 0 leads to a draw from 1 to 4.
    if (candidate != except) return candidate;
    // Here 0 is excluded, so with a single index the loop below would never end.
    if (length < 2) {
        Log::Error("RandomIndexExcept: no index of {} other than {}", length, except);
        return candidate;
    }
    // Saved and put back around the reseeding, so other users of the shared sequence see no
    // change.
    const Random::State sequence = Random::GetState();
    Random::InitState(ClockMillisecond());
    while (candidate == except)
        candidate = Random::Range(0, length);
    Random::SetState(sequence);
    return candidate;
}

int RandomShopController::DrawIndex(int count) {
    // Same save and restore as in RandomIndexExcept, so the purchase does not shift the shared
    // sequence.
    const Random::State sequence = Random::GetState();
    Random::InitState(ClockMillisecond());
    const int index = Random::Range(0, count);
    Random::SetState(sequence);
    return index;
}

void RandomShopController::OnGetMoneyButton() {
    Play(&GameSoundData::buttonClicked);
    if (live_.videoPending) return;  // one video, one payment
    // Raised before the request, because an answer arriving within the call would otherwise clear
    // it too early and leave it raised.
    live_.videoPending = true;
    PlayRewardedVideoFor(this, &RandomShopController::GiveGemsToPlayer, PublisherSdk::RV_GET_GEMS);
}

void RandomShopController::GiveGemsToPlayer(bool watched) {
    // Cleared before the watched check, so an abandoned video also frees the button.
    live_.videoPending = false;
    if (!watched) return;
    IMoneyAccessor* purse = moneyAccessor();
    if (!purse) {
        Log::Error("RandomShopController: no money accessor to credit the video's gems to");
        return;
    }
    purse->WinGems(numberOfGemsWithRv);
    Play(&GameSoundData::onWinGems);
}

void RandomShopController::OnClickShopItem(const std::shared_ptr<ShopItem>& item) {
    Play(&GameSoundData::buttonClicked);
    // Locked items and the one already equipped are left as they are.
    if (item && item->IsAvailable() && !item->IsEquipped()) item->EquipItem();
    UpdateUIs();
}

void RandomShopController::ChangeCursorPosition(const std::string& key) {
    auto found = live_.views.find(key);
    // An unknown name leaves the cursor where it was.
    if (found == live_.views.end()) return;
    // Hiding the cursor on all tiles first leaves exactly one showing it.
    for (auto& [name, view] : live_.views)
        view->ShowCursor(false);
    found->second->ShowCursor(true);
    ScrollIntoView(*found->second);
}

void RandomShopController::ScrollIntoView(const RandomShopItem& tile) {
    ScrollView* view = shopItemsParent
                           ? shopItemsParent->gameObject()->GetComponentInParent<ScrollView>()
                           : nullptr;
    auto* rect = tile.GetComponent<RectTransform>();
    if (!view || !rect) return;
    const float top = rect->anchoredPosition().y - tileSize.y * 0.5f;
    const float bottom = top + tileSize.y;
    const float shown = view->viewportHeight();
    // Scrolls just far enough to show the tile. With a view 500 high scrolled to 100, a tile from
    // 550 to 650 ends below 600, so the scroll becomes 150. A view without height skips the
    // downward case.
    if (top < view->scroll())
        view->SetScroll(top);
    else if (shown > 0 && bottom > view->scroll() + shown)
        view->SetScroll(bottom - shown);
}

std::string RandomShopController::CursorKey() const {
    for (const auto& [name, view] : live_.views)
        if (view->CursorShown()) return name;
    return {};
}

void RandomShopController::UpdateUIs() {
    for (auto& [name, view] : live_.views)
        view->UpdateUI();
}

}  // namespace pp
