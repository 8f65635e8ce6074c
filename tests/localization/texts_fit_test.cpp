// Every label of the game's interface, in every language, laid out with the real fonts at the
// two window sizes the game is played at: none runs over its box, even shrunk as far as a label
// may shrink.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "localization/LocManager.h"
#include "platform/json/Json.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiSystem.h"
#include "rewards/Chest.h"
#include "scoring/FeverManager.h"
#include "support/GameSceneFixture.h"
#include "ui/CurrentLevelDisplayer.h"
#include "ui/SlowMotionCue.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize kSizes[] = {{1080, 1920}, {540, 960}};

// Shows every label of the scene at once: each screen, panel and overlay, whatever the flow
// would show of them. Only what they are drawn in is looked at, so their overlapping is no harm.
void ShowEverything(Engine& engine) {
    for (Text* text : engine.FindObjectsOfType<Text>(true)) {
        text->SetEnabled(true);
        for (Transform* t = &text->transform(); t != nullptr; t = t->parent())
            t->gameObject()->SetActive(true);
    }
}

// The path of `object` in its scene ("UI/Screens/Win/Headline"), for the failure messages.
std::string PathOf(GameObject* object) {
    std::string path;
    for (Transform* t = &object->transform(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Lays out every text as the draw list does and checks it fits its box; returns the texts seen.
std::set<std::string> CheckEveryText(Engine& engine, WindowSize size, const char* language) {
    std::set<std::string> seen;
    std::vector<Canvas*> canvases;
    Canvas::ActiveCanvases(engine, canvases);
    for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, size.width, size.height, [&](const UiNode& n) {
            Text* text = n.object->GetComponent<Text>();
            if (text == nullptr || !text->enabled() || text->text().empty()) return;
            const float k = n.pixelsPerUnit / n.canvasScale;
            if (!(k > 0)) return;  // scaled to nothing by an animation: nothing is drawn
            const int boxWidth = static_cast<int>(std::lround(n.rect.w / k));
            const int boxHeight = static_cast<int>(std::lround(n.rect.h / k));
            const UiImageRef& image = text->Fitted(n.canvasScale, boxWidth, boxHeight);
            ASSERT_NE(image, nullptr) << PathOf(n.object) << ": \"" << text->text() << "\"";
            seen.insert(text->text());
            EXPECT_TRUE(Text::Fits(*image, boxWidth, boxHeight))
                << language << " at " << size.width << "x" << size.height << ": "
                << PathOf(n.object) << " \"" << text->text() << "\" is " << image->width << "x"
                << image->height << " at " << text->fittedScale() << " of its size, its box "
                << boxWidth << "x" << boxHeight;
        });
    return seen;
}

// The texts the game writes into labels while it runs, each with the longest content it takes:
// the chest's titles and reward lines, the level counter, the run's feedback.
std::vector<std::pair<Text*, std::vector<std::string>>> RunTimeTexts(Engine& engine) {
    std::vector<std::pair<Text*, std::vector<std::string>>> texts;
    const auto chests = LoadJsonFile(ContentFile("chests.json"));
    std::vector<std::string> titles,
        rewards = {LocText("Generic.YouWon") + " 30 " + LocText("Generic.Gems")};
    for (const Json& chest : chests->at("chests"))
        titles.push_back(LocText("Generic." + chest.at("name").get<std::string>()));
    for (const Json& reward : chests->at("rewards")) {
        if (reward.contains("moves"))
            for (const Json& move : reward.at("moves"))
                rewards.push_back(LocText("Generic.YouUnlocked") + "\n" +
                                  LocText("Poses." + move.at("name").get<std::string>()));
        if (reward.contains("environments"))
            for (const Json& environment : reward.at("environments")) {
                const std::string name = environment.at("environment").get<std::string>();
                rewards.push_back(LocTextUpper("Generic.YouUnlocked") + "\n " +
                                  LocText("NewEnvironments." + name));
                rewards.push_back(LocText("Environments." + name));
            }
    }
    for (Chest* chest : engine.FindObjectsOfType<Chest>(true)) {
        texts.push_back({chest->titleText.get(), titles});
        texts.push_back({chest->youWonWithIcon.get(), rewards});
        texts.push_back({chest->youWonWithoutIcon.get(), rewards});
    }
    for (CurrentLevelDisplayer* level : engine.FindObjectsOfType<CurrentLevelDisplayer>(true))
        texts.push_back({level->text.get(), {CurrentLevelDisplayer::LevelLabel(1000)}});
    for (FeverManager* fever : engine.FindObjectsOfType<FeverManager>(true)) {
        if (fever->text) texts.push_back({fever->text->GetComponent<Text>(), {fever->feverText}});
        texts.push_back({fever->perfectTextLabel, {LocText("Feedback.Perfect")}});
    }
    for (SlowMotionCue* cue : engine.FindObjectsOfType<SlowMotionCue>(true))
        texts.push_back({cue->label, {LocText("Feedback.SlowMotion")}});
    return texts;
}

class TextsFit : public ::testing::TestWithParam<const char*> {
  protected:
    void TearDown() override { OverrideDeviceLanguage(std::nullopt); }
};

TEST_P(TextsFit, EveryLabelOfEveryScreenFitsItsBox) {
    OverrideDeviceLanguage(*LanguageOfCode(GetParam()));
    GameScene scene;
    scene.Load();
    scene.RunFrames(2);
    if (!UiFontAvailable(ResolveUiFont(UiFont::Interface), true))
        GTEST_SKIP() << "the fonts are not installed (scripts/install-deps)";
    ShowEverything(scene.engine());
    for (const WindowSize& size : kSizes) {
        const std::set<std::string> seen = CheckEveryText(scene.engine(), size, GetParam());
        // The start, win and lose screens, the offers and the overlays were all laid out.
        for (const char* id :
             {"Start.TapToPlay", "Win.LevelComplete", "Lose.TryAgain", "Multiplier.Headline",
              "Revive.Headline", "Bonus.Reward", "Sdk.ConsentBody", "Sdk.PrivacyBody"})
            EXPECT_EQ(seen.count(LocManager::Get(id)), 1u) << id << " was not laid out";
    }
    const auto runTime = RunTimeTexts(scene.engine());
    ASSERT_FALSE(runTime.empty());
    for (const auto& [label, texts] : runTime) {
        ASSERT_NE(label, nullptr);
        // At its full size, as it stands once its pop-in is over.
        for (Transform* t = &label->transform(); t != nullptr; t = t->parent())
            t->SetLocalScale({1, 1, 1});
        for (const std::string& text : texts) {
            label->SetText(text);
            for (const WindowSize& size : kSizes)
                EXPECT_EQ(CheckEveryText(scene.engine(), size, GetParam()).count(text), 1u)
                    << "\"" << text << "\" was not laid out";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsFit,
                         ::testing::Values("en", "fr", "de", "es", "it", "pt", "id", "ru", "ja",
                                           "ko", "zh-Hans", "zh-Hant"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pp::testing
