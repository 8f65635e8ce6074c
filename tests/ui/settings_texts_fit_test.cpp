// The settings panel's and the question's texts stay inside their boxes in every language the
// game speaks, drawn with that language's font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "localization/LocManager.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "support/GameSceneFixture.h"
#include "ui/ConfirmModal.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"
#include "util/LocText.h"

namespace pp::testing {
namespace {

// Ties the language override to a scope, so it is lifted even when a failed ASSERT leaves the test
// early and cannot leak into later tests.
struct LanguageOverride {
    explicit LanguageOverride(SystemLanguage language) { OverrideDeviceLanguage(language); }
    ~LanguageOverride() { OverrideDeviceLanguage(std::nullopt); }
};

TEST(SettingsTexts, EveryTextFitsItsBoxInEveryLanguage) {
    // The measurements below mean something only with the game's own fonts, so one absent font
    // skips the whole test instead of measuring a substitute.
    for (UiFont font : {UiFont::Default, UiFont::Latin, UiFont::Russian, UiFont::Japanese,
                        UiFont::Korean, UiFont::ChineseSimplified, UiFont::ChineseTraditional})
        if (!UiFontAvailable(font, true)) GTEST_SKIP() << "a font of the game is not installed";
    const std::vector<SystemLanguage> languages = {SystemLanguage::English,
                                                   SystemLanguage::French,
                                                   SystemLanguage::German,
                                                   SystemLanguage::Spanish,
                                                   SystemLanguage::Italian,
                                                   SystemLanguage::Portuguese,
                                                   SystemLanguage::Indonesian,
                                                   SystemLanguage::Russian,
                                                   SystemLanguage::Japanese,
                                                   SystemLanguage::Korean,
                                                   SystemLanguage::ChineseSimplified,
                                                   SystemLanguage::ChineseTraditional};
    // Besides the settings and the question, the list takes in the label of the cross promotion. A
    // new text in these panels is covered only once its path is added here.
    const char* const paths[] = {
        "Canvas/SettingsScreen/Card/Title",           "Canvas/SettingsScreen/Card/Sound/Label",
        "Canvas/SettingsScreen/Card/Haptics/Label",   "Canvas/SettingsScreen/Card/Privacy/Label",
        "ModalCanvas/ConfirmModal/Card/Question",     "ModalCanvas/ConfirmModal/Card/Confirm/Label",
        "ModalCanvas/ConfirmModal/Card/Cancel/Label", "Canvas/CrossPromoScreen/CrossPromo/Label",
    };
    for (SystemLanguage language : languages) {
        SCOPED_TRACE(SystemLanguageName(language));
        // Set before the scene exists, so its texts are made in this language. Being declared
        // first it is also destroyed last, after the scene.
        LanguageOverride override(language);
        GameScene scene;
        scene.Load();
        scene.RunFrames(1);
        // The question's wording is handed over by this call, so the modal has to be shown before
        // its text can be measured.
        scene.hub().ModalManager()->Confirm()->Show(LocText("Confirm.AreYouSure"), [](bool) {});
        for (const char* path : paths) {
            SCOPED_TRACE(path);
            Transform* t = scene.engine().Find("UI")->transform().Find(path);
            ASSERT_NE(t, nullptr);
            Text* text = t->gameObject()->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            // An empty text would fit any box, so a missing translation has to be caught
            // separately.
            EXPECT_FALSE(text->text().empty());
            EXPECT_EQ(text->style.font, LocManager::Data().GetFont());
            // A stretched label fills its parent.
            const RectTransform* rect = t->gameObject()->GetComponent<RectTransform>();
            // With equal left and right anchors the width is fixed and sizeDelta is the box
            // itself. With stretched anchors sizeDelta is only a difference from the parent's
            // size, so the parent's box is used instead. Only the x anchors decide this, for the
            // height too.
            const Vec2 box =
                rect->anchorMin.x == rect->anchorMax.x
                    ? rect->sizeDelta
                    : t->parent()->gameObject()->GetComponent<RectTransform>()->sizeDelta;
            // Rendered at scale 1, so image pixels compare directly with canvas units. A wrapping
            // text is broken at the box width and shows an overflow mainly in its height; the
            // others pass 0 and must fit in width as they stand.
            const UiImageRef& image =
                text->Rendered(1.0f, text->wrap ? static_cast<int>(box.x) : 0);
            ASSERT_NE(image, nullptr);
            EXPECT_LE(image->width, box.x) << text->text();
            EXPECT_LE(image->height, box.y) << text->text();
        }
    }
}

}  // namespace
}  // namespace pp::testing
