// The skins screen in the game's own scene, pressed as a player presses it: opening it from the
// start screen, browsing with the character sliding out and back, the lock, the objective box,
// buying and wearing, and the travel to a newly unlocked skin with its modal and confetti.

#include "ui/SkinsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "game/GameManager.h"
#include "gameplay/Confetties.h"
#include "gameplay/Player.h"
#include "obstacles/GemsManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardKinds.h"
#include "scoring/ObjectivesManager.h"
#include "scoring/StatisticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/ModalManager.h"
#include "ui/NewSkinUnlockedModal.h"
#include "ui/ScreenManager.h"
#include "ui/SkinsMenuButton.h"

namespace pp {
namespace {

// The reference canvas fills the default 1080 × 1920 input screen: canvas units are pixels.
constexpr Vec2 kSkinsButton{907.2f, 1600};
constexpr Vec2 kNext{972, 900};
constexpr Vec2 kPrevious{108, 900};
constexpr Vec2 kBuyOrUse{540, 1700};
constexpr Vec2 kBack{183.6f, 100};
constexpr Vec2 kModalClose{540, 1130};

class SkinsScreenTest : public GameSceneFixture {
  protected:
    void Open() {
        scene.Load();
        scene.RunFrames(1);
        scene.Tap(kSkinsButton);
    }
    SkinsScreen& screen() {
        return *dynamic_cast<SkinsScreen*>(scene.hub().ScreenManager()->skinsScreen);
    }
    SkinsManager& skins() { return *scene.hub().SkinsManager(); }
    GameObject* Find(const char* path) {
        Transform* t = screen().transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const char* path) { return Find(path)->activeSelf(); }
    float Scale(const char* path) { return Find(path)->transform().localScale().x; }
    std::string TextOf(const char* path) { return Find(path)->GetComponent<Text>()->text(); }
    Transform& Character() { return scene.player()->transform(); }
    Vec3 CameraPosition() { return scene.hub().camera.Get()->transform().position(); }
    // The variant each model shows (-1 none, -2 several).
    int Worn() {
        int worn = -1;
        GameObject* root = skins().skinsRoot.front();
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (root->transform().GetChild(i)->gameObject()->activeSelf())
                worn = worn == -1 ? i : -2;
        return worn;
    }
    bool Played(const AudioClipRef& clip) {
        for (AudioSource* s : scene.engine().FindObjectsOfType<AudioSource>(true))
            if (clip && s->clip == clip) return true;
        return false;
    }
    bool ConfettiPlaying() {
        Confetties* c = scene.hub().confetties.Get();
        return c && c->confettiLeft->isPlaying() && c->confettiRight->isPlaying();
    }
    void Seconds(float s) { scene.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Next pressed `n` times, each slide let finish.
    void Forward(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Tap(kNext);
            Seconds(0.5f);
        }
    }
};

std::vector<std::string> SdkCallsSince(const std::vector<std::string>& calls, size_t from) {
    return {calls.begin() + static_cast<long>(from), calls.end()};
}

TEST_F(SkinsScreenTest, TheStartScreensButtonOpensItAndBackGivesTheGameItsViewAgain) {
    scene.Load();
    scene.RunFrames(1);
    const Vec3 gameView = CameraPosition();
    size_t seen = scene.sdk().calls.size();
    scene.Tap(kSkinsButton);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Skins);
    // The cross promotion would stand over the buy and wear button.
    EXPECT_EQ(SdkCallsSince(scene.sdk().calls, seen), std::vector<std::string>{"RemoveCrossPromo"});
    EXPECT_FALSE(scene.hub().ScreenManager()->startLevelScreen->gameObject()->activeSelf());
    Seconds(1.1f);
    // The camera comes close and the character turns round to show the skin's front.
    EXPECT_EQ(CameraPosition(), screen().inMenuCameraPosition);
    EXPECT_NEAR(Character().localRotation().y, Quat::Euler(0, 180, 0).y, 1e-5f);
    // The default skin, worn: no lock, no objective, nothing to buy or wear, no way back.
    EXPECT_EQ(TextOf("Name"), "Classic");
    EXPECT_EQ(Scale("Lock"), 0.0f);
    EXPECT_EQ(Scale("ObjectiveBox"), 0.0f);
    EXPECT_FALSE(Shown("Buy"));
    EXPECT_FALSE(Shown("Use"));
    EXPECT_FALSE(Shown("Previous"));
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(scene.levelManager().IsLevelStarted());  // the press took no run with it

    seen = scene.sdk().calls.size();
    scene.Tap(kBack);
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Start);
    EXPECT_EQ(SdkCallsSince(scene.sdk().calls, seen),
              std::vector<std::string>{"DisplayCrossPromo"});
    Seconds(1.1f);
    EXPECT_EQ(CameraPosition(), gameView);
    EXPECT_NEAR(Character().localRotation().y, 0.0f, 1e-5f);
    EXPECT_TRUE(Played(SoundManager::GameSoundData().buttonClicked));
}

TEST_F(SkinsScreenTest, NextSlidesTheCharacterOutAndBackInWearingTheNextSkin) {
    Open();
    Seconds(1.1f);
    scene.Tap(kNext);
    EXPECT_EQ(screen().currentSkinIndex(), 1);
    EXPECT_TRUE(Played(SoundManager::GameSoundData().onSwipe));
    // The arrows wait for the slide; the text already names the new skin.
    EXPECT_FALSE(Find("Next")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Find("Previous")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(Shown("Previous"));
    EXPECT_EQ(TextOf("Name"), "Sunny");
    EXPECT_EQ(Worn(), 0);  // still the old skin on the way out
    Seconds(0.22f);
    // Out of view on one side, it comes back from the other in the new skin.
    EXPECT_EQ(Worn(), 1);
    EXPECT_GT(Character().localPosition().x, 0.0f);
    Seconds(0.22f);
    EXPECT_EQ(Character().localPosition().x, 0.0f);
    EXPECT_TRUE(Find("Next")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(screen().sliding());
    // A locked skin: the lock, its price on a faded buy button (no gems), the objective box.
    EXPECT_EQ(Scale("Lock"), 1.0f);
    EXPECT_EQ(Scale("ObjectiveBox"), 1.0f);
    EXPECT_TRUE(Shown("Buy"));
    EXPECT_EQ(TextOf("Buy/Price"), "150");
    EXPECT_FALSE(Find("Buy")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Shown("Use"));

    scene.Tap(kPrevious);
    Seconds(0.5f);
    EXPECT_EQ(screen().currentSkinIndex(), 0);
    EXPECT_EQ(Worn(), 0);
    EXPECT_EQ(Character().localPosition().x, 0.0f);
}

TEST_F(SkinsScreenTest, TheArrowsStopAtBothEndsOfTheList) {
    Open();
    Seconds(1.1f);
    Forward(13);
    EXPECT_EQ(screen().currentSkinIndex(), 13);
    EXPECT_EQ(TextOf("Name"), "Midnight");
    EXPECT_FALSE(Shown("Next"));
    EXPECT_TRUE(Shown("Previous"));
    screen().OnClickNextSkin();  // at the end: nothing moves
    EXPECT_EQ(screen().currentSkinIndex(), 13);
    EXPECT_FALSE(screen().sliding());
}

TEST_F(SkinsScreenTest, BuyingWithExactlyThePriceTakesEveryGemAndOffersToWearIt) {
    Open();
    Seconds(1.1f);
    int bought = 0;
    skins().OnSkinBought.Add([&] { ++bought; });
    scene.hub().GemsManager()->SetTotalGems(149);
    Forward(1);
    Button* buy = Find("Buy")->GetComponent<Button>();
    EXPECT_FALSE(buy->interactable);
    scene.Tap(kBuyOrUse);  // one gem short: the faded button does nothing
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 149);
    EXPECT_FALSE(Prefs::HasKey("Sunny"));
    EXPECT_EQ(bought, 0);

    scene.hub().GemsManager()->SetTotalGems(150);
    screen().RefreshUI();
    EXPECT_TRUE(buy->interactable);
    scene.Tap(kBuyOrUse);
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 0);
    EXPECT_EQ(Prefs::GetInt("KEY_TOTAL_GEMS"), 0);
    EXPECT_EQ(Prefs::GetInt("Sunny"), 1);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(ConfettiPlaying());
    EXPECT_TRUE(Played(SoundManager::GameSoundData().onUnlockItem));
    // Owned, not worn: the lock goes, the buy button makes way for the use button.
    EXPECT_EQ(Prefs::GetInt("CURRENT_SKIN_INDEX"), 0);
    EXPECT_FALSE(Shown("Buy"));
    EXPECT_TRUE(Shown("Use"));
    Seconds(0.35f);
    EXPECT_EQ(Scale("Lock"), 0.0f);

    scene.Tap(kBuyOrUse);
    EXPECT_EQ(Prefs::GetInt("CURRENT_SKIN_INDEX"), 1);
    EXPECT_EQ(Prefs::GetString("CURRENT_SKIN"), "Sunny");
    EXPECT_FALSE(Shown("Use"));
    scene.Tap(kBack);
    EXPECT_EQ(Worn(), 1);
    // Reopened, the screen starts on the skin worn.
    scene.Tap(kSkinsButton);
    EXPECT_EQ(screen().currentSkinIndex(), 1);
    EXPECT_EQ(TextOf("Name"), "Sunny");
}

// Leaving through Back puts the worn skin back on the character after a preview.
TEST_F(SkinsScreenTest, BackAfterAPreviewWearsTheEquippedSkinAgain) {
    Open();
    Seconds(1.1f);
    Forward(3);
    EXPECT_EQ(Worn(), 3);
    scene.Tap(kBack);
    EXPECT_EQ(Worn(), 0);
}

class SkinsObjectiveTest : public SkinsScreenTest {
  protected:
    void Prepare(int value) {
        scene.Load();
        reward = std::make_shared<SkinReward>();
        reward->skinName = "Sunny";
        auto objectives = std::make_shared<Objectives>();
        Objective o;
        o.stat = GameStatType::NUMBER_OF_PERFECTS;
        o.amountRequired = 10;
        o.description = "Pass 10 walls perfectly";
        o.reward = reward;
        objectives->objectives.push_back(o);
        scene.hub().ObjectivesManager()->objectives = objectives;
        scene.RunFrames(1);
        scene.hub().StatisticsManager()->increment(GameStatType::NUMBER_OF_PERFECTS, value, false);
        scene.Tap(kSkinsButton);
        Seconds(1.1f);
    }
    std::shared_ptr<SkinReward> reward;
};

TEST_F(SkinsObjectiveTest, SevenOfTenFillsTheBarToSevenTenthsAndSaysSeventyPercent) {
    Prepare(7);
    scene.Tap(kNext);
    EXPECT_EQ(TextOf("ObjectiveBox/Description"), "Pass 10 walls perfectly");
    EXPECT_EQ(TextOf("ObjectiveBox/Percentage"), "70%");
    // The bar fills from empty over 0.75 s.
    Image* bar = Find("ObjectiveBox/Fill")->GetComponent<Image>();
    EXPECT_LT(bar->fillAmount, 0.1f);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.7f);
    // A skin without an objective keeps what the box showed.
    Forward(1);
    EXPECT_EQ(TextOf("ObjectiveBox/Description"), "Pass 10 walls perfectly");
    EXPECT_EQ(TextOf("ObjectiveBox/Percentage"), "70%");
}

// The game's own objectives: the first skin's is to win five levels.
TEST_F(SkinsScreenTest, TheShippedObjectiveOfAFreshSaveShowsAtNothingDone) {
    Open();
    Seconds(1.1f);
    Forward(1);
    EXPECT_EQ(TextOf("ObjectiveBox/Description"), "Win 5 levels");
    EXPECT_EQ(TextOf("ObjectiveBox/Percentage"), "0%");
    EXPECT_EQ(Find("ObjectiveBox/Fill")->GetComponent<Image>()->fillAmount, 0.0f);
}

TEST_F(SkinsObjectiveTest, BuyingTheSkinFinishesItsObjective) {
    Prepare(3);
    scene.hub().GemsManager()->SetTotalGems(1000);
    Forward(1);
    scene.Tap(kBuyOrUse);
    EXPECT_EQ(scene.hub().StatisticsManager()->get(GameStatType::NUMBER_OF_PERFECTS)->value, 10);
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_PERFECTS"), 10);
    EXPECT_EQ(TextOf("ObjectiveBox/Percentage"), "100%");
    EXPECT_EQ(scene.hub().GemsManager()->TotalGems(), 850);
}

class SkinsTravelTest : public SkinsScreenTest {
  protected:
    // Opens the screen with `worn` equipped after `unlocked` was unlocked; the frames until the
    // new skin is shown.
    int OpenAfterUnlock(int worn, int unlocked) {
        scene.Load();
        scene.RunFrames(1);
        skins().UseSkin(skins().playerSkins[worn], worn);
        skins().UnlockSkin(skins().playerSkins[unlocked]);
        scene.Tap(kSkinsButton);  // down, then up: the screen opens on the up frame
        EXPECT_FALSE(skins().showUnlockedSkin());
        // Shortened for the travel's steps (none to the skin shown).
        EXPECT_EQ(screen().skinTransitionDuration,
                  worn == unlocked ? 0.2f : SkinsScreen::kTravelStep);
        int frames = 0;
        while (screen().currentSkinIndex() != unlocked && frames < 120) {
            EXPECT_EQ(screen().currentSkinIndex(), worn);
            scene.RunFrames(1);
            ++frames;
        }
        return frames;
    }
    ModalManager& modals() { return *scene.hub().ModalManager(); }
};

TEST_F(SkinsTravelTest, FromTheFirstSkinToTheFourthFourStepsThenTheModalWithConfetti) {
    // Four steps of 0.1 s: 24 frames of 1/60 s.
    EXPECT_EQ(OpenAfterUnlock(0, 3), 24);
    EXPECT_EQ(TextOf("Name"), "Mint");
    EXPECT_EQ(Worn(), 3);
    EXPECT_TRUE(ConfettiPlaying());
    GameObject* modal = modals().newSkinModal->gameObject();
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_EQ(modal->transform().Find("Panel/SkinName")->gameObject()->GetComponent<Text>()->text(),
              "Mint");
    EXPECT_EQ(screen().skinTransitionDuration, 0.2f);

    // Its button closes it with its hiding state.
    scene.RunFrames(30);
    scene.Tap(kModalClose);
    EXPECT_EQ(modal->GetComponent<Animator>()->currentState(), "HideUnlockedSkin");
    Seconds(0.25f);
    EXPECT_FALSE(modal->activeSelf());

    // Opened again later, the screen starts on the skin worn, with no travel.
    scene.Tap(kBack);
    scene.Tap(kSkinsButton);
    EXPECT_EQ(screen().currentSkinIndex(), 0);
    Seconds(1);
    EXPECT_EQ(screen().currentSkinIndex(), 0);
    EXPECT_FALSE(modal->activeSelf());
}

TEST_F(SkinsTravelTest, FromTheSixthSkinBackToTheThirdAlsoFourSteps) {
    EXPECT_EQ(OpenAfterUnlock(5, 2), 24);
    EXPECT_EQ(TextOf("Name"), "Skater");
    EXPECT_TRUE(modals().newSkinModal->gameObject()->activeSelf());
}

TEST_F(SkinsTravelTest, TheWornSkinUnlockedAgainShowsTheModalAtOnce) {
    EXPECT_EQ(OpenAfterUnlock(2, 2), 0);
    EXPECT_TRUE(modals().newSkinModal->gameObject()->activeSelf());
}

// Leaving mid-travel: no modal over the start screen, and the slides keep their pace.
TEST_F(SkinsTravelTest, BackDuringTheTravelStopsIt) {
    scene.Load();
    scene.RunFrames(1);
    skins().UnlockSkin(skins().playerSkins[10]);
    scene.Tap(kSkinsButton);
    scene.RunFrames(10);
    scene.Tap(kBack);
    Seconds(2);
    EXPECT_FALSE(modals().newSkinModal->gameObject()->activeSelf());
    EXPECT_EQ(screen().skinTransitionDuration, 0.2f);
    EXPECT_EQ(Worn(), 0);
}

TEST_F(SkinsScreenTest, TheStartScreensButtonPulsesItsBadgeWhileANewSkinWaits) {
    scene.Load();
    scene.RunFrames(1);
    auto* button = scene.hub()
                       .ScreenManager()
                       ->startLevelScreen->transform()
                       .Find("SkinsButton")
                       ->gameObject();
    GameObject* badge = button->GetComponent<SkinsMenuButton>()->icon.get();
    EXPECT_FALSE(badge->activeSelf());
    skins().UnlockSkin(skins().playerSkins[4]);
    scene.hub().ScreenManager()->ShowStartLevelScreen();
    EXPECT_TRUE(badge->activeSelf());
    Seconds(0.5f);
    EXPECT_NEAR(badge->transform().localScale().x, SkinsMenuButton::kPulseScale, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 1e-4f);
    scene.Tap(kSkinsButton);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(scene.hub().ScreenManager()->CurrentState(), ScreenFlowState::Skins);
}

TEST_F(SkinsScreenTest, TheWaitingModalClosesThroughTheModalManager) {
    scene.Load();
    scene.RunFrames(1);
    ModalManager& modals = *scene.hub().ModalManager();
    modals.ShowNewSkinWaitingModal();
    GameObject* modal = modals.newSkinWaitingModal->gameObject();
    EXPECT_TRUE(modal->activeSelf());
    scene.RunFrames(1);
    scene.Tap(kModalClose);
    EXPECT_FALSE(modal->activeSelf());
    EXPECT_TRUE(Played(SoundManager::GameSoundData().buttonClicked));
}

}  // namespace
}  // namespace pp
