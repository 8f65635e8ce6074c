#pragma once
// The random shop: one button buys a random item the player does not own yet for a fixed price
// and shows a cursor hopping over the tiles until it lands on the item won; another gives gems
// for watching a video; pressing an owned tile wears it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collections/AShopController.h"
#include "platform/math/Math.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Button;
class GameObject;
class RandomShopItem;
class Transform;

class RandomShopController : public Cloneable<RandomShopController, AShopController> {
  public:
    // The millisecond part (0..999) of the wall clock, which seeds the draws; replaceable so
    // tests can pin it.
    static inline std::function<int()> millisecondClock;
    static int ClockMillisecond();

    ObjectPtr<Button> buyRandomButton;
    ObjectPtr<Button> getMoneyButton;
    ObjectPtr<Transform> shopItemsParent;
    int priceForRandomUnlock = 10000;
    int numberOfGemsWithRv = 9000;
    // The tile template (a prototype carrying a RandomShopItem).
    const GameObject* shopItemPrefab = nullptr;
    // The pause after each hop of the cursor; one hop per entry.
    std::vector<float> animationWaitSteps{0.1f, 0.3f, 0.5f, 0.75f, 1.0f};
    // How the tiles are laid out under shopItemsParent, rows from its top.
    int gridColumns = 3;
    Vec2 tileSize{280, 300};
    float tileGap = 30;

    // The tiles by item name, in name order.
    const std::map<std::string, RandomShopItem*>& shopItemsViews() const { return live_.views; }
    // The name of the tile under the cursor; empty when none shows it.
    std::string CursorKey() const;

    void OnClickBuy();
    void Buy();
    void OnGetMoneyButton();
    void GiveGemsToPlayer(bool watched);
    void OnClickShopItem(const std::shared_ptr<ShopItem>& item);
    void ChangeCursorPosition(const std::string& key);
    void UpdateUIs();
    // 0 unless `except` is 0; then the first draw in [0, length) that is not 0.
    static int RandomIndexExcept(int length, int except);

  protected:
    void Start() override;
    // A purchase's animation stops when the shop is closed under it; the tiles are brought up
    // to date when it opens again, so the item won shows as owned.
    void OnEnable() override;
    // The gems button is pressable only while a video is ready and none is out: the player
    // sees when the offer can be taken.
    void Update() override;

  private:
    void InitShopView();
    void RenderShopItems();
    void BuyAnimation(std::vector<std::shared_ptr<ShopItem>> locked, int boughtIndex);
    void PlaceTile(GameObject& tile, int index) const;
    // The cursor may land on a tile scrolled out of view: the view follows it.
    void ScrollIntoView(const RandomShopItem& tile);
    // A draw in [0, count) from the clock's seed, leaving the shared sequence as it was.
    static int DrawIndex(int count);

    struct Live {
        std::map<std::string, RandomShopItem*> views;
        bool videoPending = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp
