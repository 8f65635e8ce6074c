// The gem counter of the run's screen, in the real scene: the wallet total, kept up to date,
// a pop of its gem on every gain, and the spot in the world the picked-up gems fly to.

#include "ui/GemCounter.h"

#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "game/GameManager.h"
#include "obstacles/GemsManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

class GemCounterTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        Saved::Set(SaveKeys::TotalGems, 40);
        scene.Load();
        scene.RunFrames(1);
        counter = scene.hub().GemsManager()->gemUI.Get();
        ASSERT_NE(counter, nullptr);
    }
    std::string Shown() {
        return counter->transform().Find("Total")->gameObject()->GetComponent<Text>()->text();
    }
    Transform& Icon() { return *counter->transform().Find("Icon"); }
    RectTransform* counter = nullptr;
};

TEST_F(GemCounterTest, ShowsTheWalletAndFollowsEveryGainAndLoss) {
    GemsManager& gems = *scene.hub().GemsManager();
    EXPECT_EQ(Shown(), "40");
    gems.IncreaseGems(1, false);
    EXPECT_EQ(Shown(), "41");
    ASSERT_TRUE(gems.Buy(30));
    EXPECT_EQ(Shown(), "11");
    EXPECT_FALSE(gems.Buy(12));
    EXPECT_EQ(Shown(), "11");
    gems.SetTotalGems(1234);
    EXPECT_EQ(Shown(), "1234");
}

// The stored wallet as the scene starts, written in decimal with nothing added.
TEST(GemCounterText, TheSavedWalletShowsInDecimal) {
    struct Case {
        int stored;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{1000, "1000"}, Case{99999, "99999"},
                         Case{2147483647, "2147483647"}}) {
        GameScene scene;
        Saved::Set(SaveKeys::TotalGems, c.stored);
        scene.Load();
        scene.RunFrames(1);
        RectTransform* counter = scene.hub().GemsManager()->gemUI.Get();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->transform().Find("Total")->gameObject()->GetComponent<Text>()->text(),
                  c.shown);
    }
}

// A wallet of many digits is written smaller, never over the gem beside it; a short one keeps
// the full size.
TEST_F(GemCounterTest, ALongTotalIsWrittenSmallerToStayInItsBox) {
    if (!UiFontAvailable(UiFont::Default, true)) GTEST_SKIP() << "Noto Sans is not installed";
    GemsManager& gems = *scene.hub().GemsManager();
    Transform* number = counter->transform().Find("Total");
    Text* text = number->gameObject()->GetComponent<Text>();
    const float box = number->gameObject()->GetComponent<RectTransform>()->sizeDelta.x;
    for (int total : {7, 99, 2913, 123456, 99999999}) {
        SCOPED_TRACE(total);
        gems.SetTotalGems(total);
        const UiImageRef& image = text->Rendered(1.0f, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_LE(image->width, box);
        if (total < 1000)
            EXPECT_EQ(text->fontSize, 76);
        else
            EXPECT_LT(text->fontSize, 76);
    }
}

// The wallet read from the save as the level loads does not pop it; what the run brings in does.
TEST_F(GemCounterTest, ItsGemPopsOnAGainOfTheRunAndSettles) {
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1);
    scene.hub().GemsManager()->IncreaseGems(1, false);
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1) << "before the run";
    scene.Tap();
    scene.hub().GemsManager()->IncreaseGems(1, false);
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1.3f);
    scene.RunFrames(15);  // a quarter of a second
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1);
    scene.hub().GemsManager()->Buy(5);  // spending does not pop
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1);
}

// In the top-right corner of the screen; the picked-up gems fly to the point 5 m in front of
// the camera that is drawn right under it.
TEST_F(GemCounterTest, GemsFlyToThePointDrawnUnderTheCounter) {
    const int width = Input::screenWidth(), height = Input::screenHeight();
    UiRect rect;
    ASSERT_TRUE(ElementRectInWindow(*counter->gameObject(), width, height, rect));
    EXPECT_GT(rect.x, width * 0.5f);
    EXPECT_LT(rect.y + rect.h, height * 0.15f);
    EXPECT_NEAR(rect.x + rect.w, width * (1 - 36.0f / 1080), 1.0f);

    Camera& camera = *scene.hub().camera.Get();
    const Vec3 target = scene.hub().GemsManager()->GemUIPosition();
    const CameraView v = MakeCameraView(camera, static_cast<float>(width) / height);
    const Mat4& m = v.viewProjection;
    float clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m.m[0][r] * target.x + m.m[1][r] * target.y + m.m[2][r] * target.z + m.m[3][r];
    EXPECT_NEAR((clip[0] / clip[3] + 1) * 0.5f * width, rect.x + rect.w * 0.5f, 0.05f);
    EXPECT_NEAR((1 - clip[1] / clip[3]) * 0.5f * height, rect.y + rect.h * 0.5f, 0.05f);
    EXPECT_NEAR((target - v.position).Dot(v.forward), GemsManager::kGemUIDepth, 1e-4f);
    EXPECT_EQ(scene.hub().GemsManager()->gemUIPosition.z, target.z);
}

}  // namespace
}  // namespace pp
