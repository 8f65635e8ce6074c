/*
 * Drives UI components through engine frames: pointer, key, text and resize events go in through
 * Input, and the results are read from component state, callback counts and the quads of a
 * UiDrawList. Elements are placed in canvas units, while presses and quads are in window pixels,
 * so an expected length is the canvas figure halved. Press, Drag and Release each make one pointer
 * change and run one frame; Draw only builds a new list and runs no frame. Tests without the
 * fixture cover canvas scaling, UTF-8 cutting and the choice of font.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownArea.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/VerticalLayout.h"

namespace pp {
namespace {

// A 540 × 960 window over the 1080 × 1920 canvas: half a pixel per canvas unit.
class UiTest : public ::testing::Test {
  protected:
    // Input is static and outlives each test's engine, so it is reset here and again in TearDown
    // to keep events and claims from reaching the next test. The resize is queued before the first
    // frame so that the 540 × 960 window is in place before a test sends a press.
    void SetUp() override {
        Input::Reset();
        engine.AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
        Input::Queue({InputEvent::Kind::Resize, {}, Key::Space, 540, 960});
        canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>();
        engine.RunFrames(1);
    }
    void TearDown() override { Input::Reset(); }

    // Anchor runs from {0, 0} at the top left to {1, 1} at the bottom right of the parent; size
    // and offset are in canvas units. Without a parent the element hangs directly under the
    // canvas.
    GameObject* Element(const char* name, Vec2 anchor, Vec2 size, Vec2 offset = {},
                        Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent ? parent : &canvas->transform());
        go->AddComponent<RectTransform>()->Place(anchor, size, offset);
        return go;
    }
    // Anchored at the top left, so center is a plain canvas position: {540, 960} is the middle of
    // the canvas and window pixel {270, 480}. The click handler keeps the pointer, so the counter
    // must live as long as the button can be clicked.
    Button* AddButton(const char* name, Vec2 center, Vec2 size, int* clicks,
                      Transform* parent = nullptr) {
        GameObject* go = Element(name, {0, 0}, size, center, parent);
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Window pixels.
    void Press(Vec2 p) {
        Input::PointerDown(p);
        engine.RunFrames(1);
    }
    void Drag(Vec2 p) {
        Input::PointerMove(p);
        engine.RunFrames(1);
    }
    void Release(Vec2 p) {
        Input::PointerUp(p);
        engine.RunFrames(1);
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    UiDrawList Draw() {
        UiDrawList list;
        // The same size as the resize event in SetUp, so that quads and pointer positions share
        // one scale.
        BuildUiDrawList(engine, 540, 960, list);
        return list;
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

struct ScaleCase {
    CanvasScaleMode mode;
    int w, h;
    float scale;
};
class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, KeepsTheAspectAndMatchesTheChosenSide) {
    // A Canvas on its own is enough, since ScaleFor is given the window size and needs no engine
    // here.
    Canvas c;
    c.scaleMode = GetParam().mode;
    EXPECT_FLOAT_EQ(c.ScaleFor(GetParam().w, GetParam().h), GetParam().scale);
}

// Fit takes the smaller of width / 1080 and height / 1920, so the whole canvas stays in view: 1920
// × 1080 gives 1.78 and 0.5625, and 0.5625 wins. The Match modes use their own side even when the
// other one then overflows or falls short.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScaleTest,
    ::testing::Values(ScaleCase{CanvasScaleMode::Fit, 540, 960, 0.5f},
                      ScaleCase{CanvasScaleMode::Fit, 1920, 1080, 0.5625f},
                      ScaleCase{CanvasScaleMode::Fit, 1080, 2400, 1.0f},
                      ScaleCase{CanvasScaleMode::MatchWidth, 1920, 1080, 1920.0f / 1080},
                      ScaleCase{CanvasScaleMode::MatchHeight, 540, 1920, 1.0f}));

TEST_F(UiTest, AnchorsPivotAndOffsetPlaceTheRectangle) {
    GameObject* bar = Element("Bar", {0, 0}, {0, 0});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};  // stretched across the top
    // With the pivot on the top edge, the offset of 30 below is the distance from the top of the
    // canvas to the top of the bar.
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {-40, 100};  // 20 units in from each side, 100 tall
    rt->SetAnchoredPosition({0, 30});
    bar->AddComponent<Image>(Color{1, 0, 0, 1});
    GameObject* badge = Element("Badge", {1, 1}, {200, 100}, {-100, -50});  // bottom-right corner
    badge->AddComponent<Image>();

    const UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 2u);
    const UiRect a = list.quads[0].rect, b = list.quads[1].rect;
    // The bar is 1080 - 40 = 1040 units wide and starts 20 units in and 30 down, which halves to
    // 520, 10 and 15 pixels. The badge's centre lies half its size in from the corner, so its far
    // edges meet the window's.
    EXPECT_FLOAT_EQ(a.x, 10);
    EXPECT_FLOAT_EQ(a.y, 15);
    EXPECT_FLOAT_EQ(a.w, 520);
    EXPECT_FLOAT_EQ(a.h, 50);
    EXPECT_FLOAT_EQ(b.x + b.w, 540);
    EXPECT_FLOAT_EQ(b.y + b.h, 960);
}

TEST_F(UiTest, FillAmountCropsTheQuadAndItsTextureFromTheChosenSide) {
    GameObject* go = Element("Fill", {0.5f, 0.5f}, {400, 100});
    Image* image = go->AddComponent<Image>();
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    // at() throws when nothing was drawn, where [] would read past the end. The quad is copied
    // because the list is a temporary.
    UiQuad q = Draw().quads.at(0);
    // The full width is 400 units or 200 pixels, and a quarter of it is 50. The texture is cut by
    // the same share, so the picture is cropped and not squeezed.
    EXPECT_FLOAT_EQ(q.rect.w, 50);
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.25f);
    image->fillFromEnd = true;
    q = Draw().quads.at(0);
    // Filled from the end, the right edge stays at the centre plus half the full width, 270 + 100,
    // and the left edge moves.
    EXPECT_FLOAT_EQ(q.rect.x + q.rect.w, 270 + 100);
    EXPECT_FLOAT_EQ(q.uvMin.x, 0.75f);
    image->fillMethod = FillMethod::Vertical;
    image->fillFromEnd = false;
    image->fillAmount = 0.5f;
    q = Draw().quads.at(0);
    EXPECT_FLOAT_EQ(q.rect.h, 25);
    EXPECT_FLOAT_EQ(q.uvMax.y, 0.5f);
}

TEST_F(UiTest, HiddenElementsDrawNothingAndScaleGrowsAroundThePivot) {
    GameObject* go = Element("Pop", {0.5f, 0.5f}, {200, 200});
    go->AddComponent<Image>();
    go->transform().SetLocalScale({0.5f, 0.5f, 1});
    const UiRect r = Draw().quads.at(0).rect;
    EXPECT_FLOAT_EQ(r.w, 50);
    // The 100-pixel square shrinks to 50 around its centre at 270, so its left edge is at 245 and
    // not where the full-size one began.
    EXPECT_FLOAT_EQ(r.x, 270 - 25);
    go->SetActive(false);
    EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UiTest, APressGoesToTheTopmostTargetAndIsClaimed) {
    int under = 0, over = 0;
    AddButton("Under", {540, 960}, {400, 400}, &under);
    AddButton("Over", {540, 960}, {200, 200}, &over);  // created later: drawn on top
    Click({270, 480});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // 80 pixels are 160 units: inside the larger button, which reaches 200 from the centre, and
    // outside the smaller, which reaches 100.
    Press({270 + 80, 480});  // only the larger one is there
    EXPECT_TRUE(Input::IsPointerClaimed());
    Release({270 + 80, 480});
    EXPECT_EQ(under, 1);

    Press({20, 20});  // nothing there: the game may have it
    EXPECT_FALSE(Input::IsPointerClaimed());
    Release({20, 20});
}

TEST_F(UiTest, AClickNeedsTheReleaseOnTheSameInteractableButton) {
    int clicks = 0;
    Button* b = AddButton("B", {540, 960}, {300, 300}, &clicks);
    Press({270, 480});
    EXPECT_TRUE(b->isPressed());
    // Pixel {20, 20} is canvas {40, 40}, far from the button, which starts at 390 across and 810
    // down.
    Release({20, 20});  // slid off before letting go
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());

    b->interactable = false;
    Press({270, 480});
    EXPECT_TRUE(Input::IsPointerClaimed());  // still keeps the press from the game
    Release({270, 480});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, APressedButtonLooksPressed) {
    int clicks = 0;
    Button* b = AddButton("B", {540, 960}, {300, 300}, &clicks);
    const UiQuad idle = Draw().quads.at(0);
    Press({270, 480});
    const UiQuad held = Draw().quads.at(0);
    EXPECT_LT(held.rect.w, idle.rect.w);
    EXPECT_LT(held.color.r, idle.color.r);
    // Let go first, so that the fade checked next comes from interactable alone and not from a
    // button still held.
    Release({270, 480});
    b->interactable = false;
    EXPECT_LT(Draw().quads.at(0).color.a, 1.0f);
}

TEST_F(UiTest, APointerDownAreaFiresOnThePressAndMayLetTheGameHaveIt) {
    GameObject* go = Element("Area", {0.5f, 0.5f}, {1080, 1920});
    auto* area = go->AddComponent<PointerDownArea>();
    std::vector<Vec2> presses;
    area->onPointerDown.Add([&](Vec2 p) { presses.push_back(p); });
    Press({100, 200});
    ASSERT_EQ(presses.size(), 1u);
    // The handler gets the position in window pixels, not converted to canvas units.
    EXPECT_EQ(presses[0], (Vec2{100, 200}));
    EXPECT_TRUE(Input::IsPointerClaimed());
    Release({100, 200});
    area->claimPointer = false;
    Press({100, 200});
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_FALSE(Input::IsPointerClaimed());
}

TEST_F(UiTest, AScrollViewStacksItsRowsAndADragScrollsInsteadOfClicking) {
    GameObject* viewObject = Element("View", {0.5f, 0.5f}, {800, 1000});
    auto* view = viewObject->AddComponent<ScrollView>();
    GameObject* content = engine.CreateGameObject("Content", &viewObject->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    auto* layout = content->AddComponent<VerticalLayout>();
    layout->spacing = 20;
    view->content = contentRect;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        // Position and width are left at zero because the layout places the rows; it takes only
        // the height of 180 from here.
        Button* row = AddButton("Row", {}, {0, 180}, &clicks, &content->transform());
        (void)row;
    }
    const UiDrawList list = Draw();
    // Read after Draw so that the rows have been laid out. Ten rows and nine gaps make 1980 units,
    // and the view shows 1000 of them.
    EXPECT_FLOAT_EQ(layout->contentHeight(), 10 * 180 + 9 * 20);
    EXPECT_FLOAT_EQ(view->maxScroll(), 1980 - 1000);
    // Rows outside the view are still in the list; it is the clip rectangle, 1000 units or 500
    // pixels tall, that hides them.
    ASSERT_EQ(list.quads.size(), 10u);
    EXPECT_FLOAT_EQ(list.quads[1].rect.y - list.quads[0].rect.y, 100);  // (180 + 20) / 2
    EXPECT_TRUE(list.quads[9].clip);
    EXPECT_FLOAT_EQ(list.quads[9].clipRect.h, 500);

    // Drag up by 200 window pixels (400 units) from the first row.
    const Vec2 start{270, 480 - 250 + 40};
    Press(start);
    Drag({start.x, start.y - 100});
    Drag({start.x, start.y - 200});
    Release({start.x, start.y - 200});
    EXPECT_EQ(clicks, 0);
    // The whole way from the press counts, 200 pixels at two units each; nothing is lost to the
    // distance that tells a drag from a click.
    EXPECT_FLOAT_EQ(view->scroll(), 400);
    view->SetScroll(5000);
    EXPECT_FLOAT_EQ(view->scroll(), 980);  // never past the end

    // At scroll 980 this point lies 80 + 980 = 1060 units into the content, inside the sixth row
    // (1000 to 1180) and not in a gap.
    Click(start);  // a still press is a click on the row under it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TheTextFieldTakesTypedCharactersUpToItsLength) {
    GameObject* go = Element("Name", {0.5f, 0.5f}, {600, 140});
    auto* field = go->AddComponent<TextInput>();
    GameObject* labelObject = engine.CreateGameObject("Label", &go->transform());
    field->label = labelObject->AddComponent<Text>();
    field->placeholder = "Your name";
    field->maxLength = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    // The placeholder reaches the label during a frame, so one must run before it can be read.
    engine.RunFrames(1);
    EXPECT_EQ(field->label->text(), "Your name");

    Click({270, 480});
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(Input::textInputActive());
    Input::TypeText("Zoé");
    engine.RunFrames(1);
    Input::TypeText("日本語");  // only two more characters fit
    engine.RunFrames(1);
    // The limit counts characters, not bytes: three are in, so two of the next three are taken and
    // the last is dropped.
    EXPECT_EQ(field->text(), "Zoé日本");
    Input::Queue({InputEvent::Kind::KeyDown, {}, Key::Backspace});
    engine.RunFrames(1);
    // Backspace removes the whole character, which is three bytes in UTF-8.
    EXPECT_EQ(field->text(), "Zoé日");
    // The label's font follows what was typed: one Han character is enough to leave the default
    // font.
    EXPECT_EQ(field->label->style.font, UiFont::ChineseSimplified);
    Input::Queue({InputEvent::Kind::KeyDown, {}, Key::Return});
    engine.RunFrames(1);
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(Input::textInputActive());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Zoé日");
    Input::TypeText("x");  // not focused any more
    engine.RunFrames(1);
    EXPECT_EQ(field->text(), "Zoé日");
}

TEST(Utf8Test, CountsAndCutsWholeCharacters) {
    // One character each of one, two, three and four bytes: ten bytes that count as four.
    EXPECT_EQ(Utf8Length("añ日😀"), 4u);
    EXPECT_EQ(Utf8Prefix("añ日😀", 3), "añ日");
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

struct FontCase {
    const char* language;
    UiFont font;
};
class FontForLanguageTest : public ::testing::TestWithParam<FontCase> {};
TEST_P(FontForLanguageTest, EachLanguageGetsAFontThatCoversIt) {
    EXPECT_EQ(UiFontForLanguage(GetParam().language), GetParam().font);
}
// A language the function does not know, like the last case, falls back to the default font rather
// than failing.
INSTANTIATE_TEST_SUITE_P(
    Languages, FontForLanguageTest,
    ::testing::Values(FontCase{"English", UiFont::Default}, FontCase{"French", UiFont::Default},
                      FontCase{"German", UiFont::Latin}, FontCase{"Portuguese", UiFont::Latin},
                      FontCase{"Russian", UiFont::Russian}, FontCase{"Japanese", UiFont::Japanese},
                      FontCase{"Korean", UiFont::Korean},
                      FontCase{"Chinese", UiFont::ChineseSimplified},
                      FontCase{"ChineseTraditional", UiFont::ChineseTraditional},
                      FontCase{"Klingon", UiFont::Default}),
    [](const auto& info) { return std::string(info.param.language); });

// Text alone says less than a language name: Han characters without kana count as simplified
// Chinese, and kana mark Japanese. Cyrillic stays with the default font here, though the language
// name Russian has a font of its own.
TEST(FontForTextTest, TypedNamesPickTheirScriptsFont) {
    EXPECT_EQ(UiFontForText("Player"), UiFont::Default);
    EXPECT_EQ(UiFontForText("Игрок"), UiFont::Default);
    EXPECT_EQ(UiFontForText("민수"), UiFont::Korean);
    EXPECT_EQ(UiFontForText("さくら"), UiFont::Japanese);
    EXPECT_EQ(UiFontForText("小明"), UiFont::ChineseSimplified);
}

TEST_F(UiTest, TextRendersOnceAndAgainOnlyWhenItChanges) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GameObject* go = Element("Title", {0.5f, 0.5f}, {800, 200});
    Text* text = go->AddComponent<Text>("Level 3", 100);
    text->style.bold = true;
    text->outline = 6;
    UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    // A reference of its own keeps this image alive when list is replaced, so the comparison below
    // is with the same object and not with a reused address.
    const UiImageRef first = list.quads[0].image;
    ASSERT_TRUE(first);
    EXPECT_GT(first->width, 100);
    Draw();
    go->transform().SetLocalScale({0.5f, 0.5f, 1});  // a pop-in scales the quad, not the text
    list = Draw();
    EXPECT_EQ(text->renderCount(), 1);
    EXPECT_EQ(list.quads[0].image, first);
    EXPECT_NEAR(list.quads[0].rect.w, first->width * 0.5f, 0.01f);
    text->SetText("Level 4");
    Draw();
    // Written straight into the field, with no setter to announce it, so drawing itself has to
    // notice that the style changed.
    text->style.color = Color{1, 0.8f, 0, 1};
    Draw();
    // One for the first drawing, one for the new text and one for the new colour; the second plain
    // Draw and the scaling add none.
    EXPECT_EQ(text->renderCount(), 3);
}

TEST_F(UiTest, CjkTextRendersWithItsOwnFace) {
    if (!UiFontAvailable(UiFont::Japanese)) GTEST_SKIP() << "Noto Sans CJK is not installed";
    GameObject* go = Element("Jp", {0.5f, 0.5f}, {800, 200});
    Text* text = go->AddComponent<Text>("レベル", 80);
    text->SetLanguage("Japanese");
    const UiImageRef image = Draw().quads.at(0).image;
    ASSERT_TRUE(image);
    // Real glyphs: many partly covered pixels, not three hollow boxes.
    int inked = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes. It reads rgba directly and not through
    // Pixels(), so the text's image must already be painted when it is put in the list.
    for (size_t i = 3; i < image->rgba.size(); i += 4)
        inked += image->rgba[i] > 128;
    EXPECT_GT(inked, 400);
}

TEST_F(UiTest, WithoutItsFontATextDrawsNothingAndSaysSoOnce) {
    const std::filesystem::path empty =
        std::filesystem::path(POSEPASS_TEST_BINARY_DIR) / "no-fonts-here";
    std::filesystem::create_directories(empty);
    // The search directories are shared by the whole process, so they are put back right after the
    // drawing and before the first ASSERT, which could leave the test early.
    SetUiFontSearchDirs({empty.string()});
    ScopedLogCapture log;
    GameObject* go = Element("Title", {0.5f, 0.5f}, {800, 200});
    go->AddComponent<Text>("Level 3", 100);
    // A second text with the same missing font, to show that the warning is not repeated for each
    // text.
    go->AddComponent<Text>("Level 3", 100);
    go->AddComponent<Image>(Color{0, 0, 1, 1});
    const UiDrawList list = Draw();
    SetUiFontSearchDirs({});
    ASSERT_EQ(list.quads.size(), 1u);  // the image only
    EXPECT_FALSE(list.quads[0].image);
    int warnings = 0;
    for (const LogEntry& e : log.entries())
        warnings += e.level == LogLevel::Warning && e.message.find("NotoSans") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(UiTest, ARawImageShowsItsRenderTexture) {
    GameObject* go = Element("View", {0.5f, 0.5f}, {400, 400});
    auto* raw = go->AddComponent<RawImage>();
    EXPECT_TRUE(Draw().quads.empty());  // nothing to show yet
    raw->texture = std::make_shared<RenderTexture>(64, 64);
    // The v range runs from 1 down to 0, which turns the picture upside down; the quad must carry
    // it as given and not sort the two ends.
    raw->uvMin = {0, 1};
    raw->uvMax = {1, 0};
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].texture, raw->texture);
    EXPECT_FLOAT_EQ(list.quads[0].uvMin.y, 1);
}

TEST_F(UiTest, ATweenedFillMovesTheBar) {
    GameObject* go = Element("Bar", {0.5f, 0.5f}, {400, 50});
    Image* image = go->AddComponent<Image>();
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0;
    Tweens::Fill(*image, 1, 0.5f);
    // 15 frames are half of the 0.5 s tween. The bounds are wide because no ease is set and the
    // value half way depends on the default one.
    engine.RunFrames(15);
    EXPECT_GT(image->fillAmount, 0.3f);
    EXPECT_LT(image->fillAmount, 1.0f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
}

}  // namespace
}  // namespace pp
