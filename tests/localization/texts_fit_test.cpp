// Every label of the game's interface, in every language, laid out with the real fonts at the
// two window sizes the game is played at: none runs over its box, even shrunk as far as a label
// may shrink.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "localization/LocManager.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneFixture.h"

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
