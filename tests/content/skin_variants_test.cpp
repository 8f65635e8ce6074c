// The skins on the game's own player: a variant per skin under each model, switched together by
// the skins manager, each dressing the character its own way and the default giving the models
// back their own outfits.

#include "content/SkinVariants.h"

#include <gtest/gtest.h>

#include "support/ShownSkinVariants.h"

#include <string>
#include <vector>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "game/GameManager.h"
#include "gameplay/Player.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

GameObject* FindDeep(Transform& under, const std::string& name) {
    for (Transform* c : under.children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (GameObject* g = FindDeep(*c, name)) return g;
    }
    return nullptr;
}

class SkinVariantsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        scene.Load();
        scene.RunFrames(1);
        skins = scene.hub().SkinsManager();
        for (int i = 0; i < 2; ++i)
            characters.push_back(scene.player()->transform().GetChild(i));
        // As in a two-character move: a hidden model is dressed when it is shown.
        characters[1]->gameObject()->SetActive(true);
    }
    std::vector<int> Shown() const { return testing::ShownSkinVariants(*skins); }
    bool Active(int character, const std::string& name) const {
        GameObject* go = FindDeep(*characters[character], name);
        EXPECT_NE(go, nullptr) << name;
        return go && go->activeSelf();
    }
    Color BodyColor(int character) const {
        return FindDeep(*characters[character], "Hips")
            ->GetComponent<MeshRenderer>()
            ->sharedMaterial()
            ->color();
    }
    // The model's own outfit as built: pants, shirt, shoes and the head's holders.
    void ExpectOwnOutfit(int character, bool shown) const {
        EXPECT_EQ(Active(character, "TCP_Female_Pants_11A_Hips"), shown);
        EXPECT_EQ(Active(character, "TCP_Female_Shirt_11E_Chest"), shown);
        EXPECT_EQ(Active(character, "Hair"), shown);
        EXPECT_EQ(Active(character, "Accessories"), shown);
    }

    SkinsManager* skins = nullptr;
    std::vector<Transform*> characters;
};

TEST_F(SkinVariantsTest, EveryModelCarriesAVariantPerSkinInTheListsOrder) {
    ASSERT_EQ(skins->skinsRoot.size(), 2u);
    EXPECT_EQ(skins->defaultSkinName, "Classic");
    ASSERT_EQ(skins->playerSkins.size(), 14u);
    for (GameObject* root : skins->skinsRoot) {
        ASSERT_EQ(root->transform().childCount(), 14);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(root->transform().GetChild(i)->gameObject()->name(),
                      skins->playerSkins[i]->name);
    }
    EXPECT_EQ(skins->playerSkins[9]->name, "Ranger");
    EXPECT_EQ(skins->playerSkins[9]->price, 550);
    // A fresh save wears the default skin: each model its own outfit and tone.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
    ExpectOwnOutfit(0, true);
    ExpectOwnOutfit(1, true);
    EXPECT_EQ(BodyColor(0), Color::FromRgb(0xf3c4a0));
    EXPECT_EQ(BodyColor(1), Color::FromRgb(0x8d5a3b));
}

TEST_F(SkinVariantsTest, ASkinDressesBothModelsAndTheDefaultGivesTheirOwnOutfitsBack) {
    skins->ChangeSkin("Royal");
    EXPECT_EQ(Shown(), (std::vector<int>{8, 8}));
    for (int c = 0; c < 2; ++c) {
        ExpectOwnOutfit(c, false);
        EXPECT_TRUE(Active(c, "Skin_Royal_crown_0"));
        EXPECT_TRUE(Active(c, "Skin_Royal_bun_0"));
        EXPECT_TRUE(Active(c, "Skin_Royal_boots_0"));
        EXPECT_FALSE(Active(c, "Skin_Sunny_cap_0"));
        EXPECT_EQ(BodyColor(c), Color::FromRgb(0xf0c8a8));
    }
    // A skin's pieces sit on the bones they dress, so the pose moves them.
    EXPECT_EQ(
        FindDeep(*characters[0], "Skin_Royal_crown_0")->transform().parent()->gameObject()->name(),
        "Head");

    skins->ChangeSkin("Classic");
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
    for (int c = 0; c < 2; ++c) {
        ExpectOwnOutfit(c, true);
        EXPECT_FALSE(Active(c, "Skin_Royal_crown_0"));
    }
    // The outfit the model was not wearing stays off.
    EXPECT_FALSE(Active(0, "TCP_Female_Pants_11D_Hips"));
    EXPECT_EQ(BodyColor(0), Color::FromRgb(0xf3c4a0));
    EXPECT_EQ(BodyColor(1), Color::FromRgb(0x8d5a3b));
}

// Showing a skin switches the variants in child order, so a later skin is hidden after an
// earlier one is shown: the one shown still has the last word.
TEST_F(SkinVariantsTest, GoingBackToAnEarlierSkinShowsOnlyThatSkin) {
    skins->ChangeSkin("Midnight");
    skins->ChangeSkin("Sunny");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(Active(0, "Skin_Sunny_cap_0"));
    EXPECT_FALSE(Active(0, "Skin_Midnight_headphones_0"));
    EXPECT_FALSE(Active(0, "Hair"));
    // Sunny names no tone: the model's own.
    EXPECT_EQ(BodyColor(0), Color::FromRgb(0xf3c4a0));
    EXPECT_EQ(BodyColor(1), Color::FromRgb(0x8d5a3b));
}

// The second model is hidden outside the two-character moves; dressed while hidden, or shown
// again, it wears the skin, and its own outfit stays off.
TEST_F(SkinVariantsTest, AModelHiddenWhileTheSkinChangesWearsItWhenShown) {
    GameObject* second = characters[1]->gameObject();
    second->SetActive(false);
    skins->ChangeSkin("Ninja");
    second->SetActive(true);
    ExpectOwnOutfit(1, false);
    EXPECT_TRUE(Active(1, "Skin_Ninja_mask_0"));
    EXPECT_EQ(BodyColor(1), Color::FromRgb(0xe0ac86));
    second->SetActive(false);
    second->SetActive(true);
    ExpectOwnOutfit(1, false);
    EXPECT_TRUE(Active(1, "Skin_Ninja_mask_0"));
}

TEST(SkinVariantsStart, TheEquippedSkinIsWornWhenTheLevelsSceneStarts) {
    GameScene scene;
    Prefs::SetInt("CURRENT_SKIN_INDEX", 4);
    Prefs::SetString("CURRENT_SKIN", "Punk");
    scene.Load();
    scene.RunFrames(1);
    SkinsManager* skins = scene.hub().SkinsManager();
    for (GameObject* root : skins->skinsRoot)
        for (int i = 0; i < root->transform().childCount(); ++i)
            EXPECT_EQ(root->transform().GetChild(i)->gameObject()->activeSelf(), i == 4);
    EXPECT_TRUE(FindDeep(scene.player()->transform(), "Skin_Punk_spiky_0")->activeSelf());
}

}  // namespace
}  // namespace pp
