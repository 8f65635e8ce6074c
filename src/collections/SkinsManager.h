#pragma once
// Knows the skin list, answers ownership, records unlocks, purchases and the equipped skin in
// the preference store, and switches the character's visible skin variant.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace pp {

class GameObject;
class PlayerSkin;
class PreferencesManager;

class SkinsManager : public Cloneable<SkinsManager> {
  public:
    std::string defaultSkinName;           // the skin at index 0, always owned
    std::vector<PlayerSkin*> playerSkins;  // position = skin index
    // One root per character model; child i of each root is skin variant i.
    std::vector<GameObject*> skinsRoot;

    Event<> OnUnlockSkin;
    Event<> OnSkinBought;

    bool IsSkinUnlocked(const PlayerSkin* skin);
    // Grants without payment; repeats every step even for an owned skin.
    void UnlockSkin(PlayerSkin* skin);
    // Records a purchase whose gems the caller has spent.
    void BuySkin(PlayerSkin* skin);
    // Stores the choice only.
    void UseSkin(PlayerSkin* skin, int index);
    void UseSkin(PlayerSkin* skin);
    // Stores the choice and shows it.
    void EquipSkin(PlayerSkin* skin);
    // Position of that very object in playerSkins; -1 when absent.
    int GetSkinIndex(const PlayerSkin* skin) const;
    // nullptr when the stored index lies outside the list.
    PlayerSkin* GetCurrentSelectedSkin();
    int GetCurrentSelectedSkinIndex();
    void ChangeToCurrentSkin();
    // Shows the first skin of that name, owned or not (previews).
    void ChangeSkin(const std::string& name);
    void ChangeSkinIfUnlocked(int index);
    void ChangeSkinIfUnlocked(const std::string& name);

    // The skins' logos are pictures taken on demand (the first time a screen shows them): the
    // scene sets what takes them, and the first request runs it.
    std::function<void()> takeLogos;
    void RequestLogos();

    bool showUnlockedSkin();
    void SetShowUnlockedSkin(bool value);
    int latestSkinIndex();
    void SetLatestSkinIndex(int value);

  protected:
    void Start() override;

  private:
    PreferencesManager* Pm();
    int IndexOfName(const std::string& name) const;
    void ShowSkin(int index);

    PreferencesManager* pm_ = nullptr;
};

}  // namespace pp
