// The cross-promotion widget: shown while the SDK displays it, moved up out of the consent
// question's way and back.

#include <gtest/gtest.h>

#include "autoplay/ButtonFinger.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/ui/Canvas.h"
#include "services/PublisherSdk.h"
#include "ui/CrossPromoScreen.h"

namespace pp::testing {
namespace {

// Runs the widget against a local SDK backend on a bare canvas. The tests change the SDK's state,
// or call the move methods directly, then run frames for the widget to follow.
class CrossPromoScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdk = PublisherSdk::Install<LocalSdkBackend>(LocalSdkBackend::Options{});
        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        promo = BuildCrossPromoScreen(&canvas->transform());
        engine.RunFrames(1);
    }
    // The backend is installed through a static call, so it is taken out here, before the
    // fixture's engine is destroyed, and does not carry over into the next test.
    void TearDown() override { PublisherSdk::SetBackend(nullptr); }
    GameObject* Widget() const { return promo->crossPromo->gameObject(); }
    float WidgetY() const { return promo->crossPromo->localPosition().y; }

    Engine engine;
    LocalSdkBackend* sdk = nullptr;
    CrossPromoScreen* promo = nullptr;
};

TEST_F(CrossPromoScreenTest, TheWidgetShowsWhileTheSdkDisplaysIt) {
    EXPECT_FALSE(Widget()->activeSelf());
    sdk->DisplayCrossPromo();
    engine.RunFrames(1);
    EXPECT_TRUE(Widget()->activeSelf());
    sdk->RemoveCrossPromo();
    engine.RunFrames(1);
    EXPECT_FALSE(Widget()->activeSelf());
}

TEST_F(CrossPromoScreenTest, ItMovesUpByItsOffsetWhileTheConsentQuestionIsUpAndBackAfter) {
    sdk->DisplayCrossPromo();
    engine.RunFrames(1);
    const float rest = promo->initalPosition.y;
    EXPECT_EQ(WidgetY(), rest);
    const std::optional<Vec2> before = ElementCentreOnScreen(*Widget());

    sdk->ShowConsentBanner();
    engine.RunFrames(31);  // 0.5 s and a frame
    EXPECT_TRUE(promo->movedUp());
    // Local y grows downwards here, so moving up subtracts the offset: from a rest of 500 with an
    // offset of 120, the widget ends at 380.
    EXPECT_FLOAT_EQ(WidgetY(), rest - promo->offsetAmount);
    const std::optional<Vec2> raised = ElementCentreOnScreen(*Widget());
    // Both centres are optional and must hold a value before they are read below.
    ASSERT_TRUE(before && raised);
    EXPECT_LT(raised->y, before->y);  // higher on the screen
    EXPECT_FLOAT_EQ(raised->x, before->x);

    sdk->AnswerConsent();
    engine.RunFrames(31);
    EXPECT_FALSE(promo->movedUp());
    EXPECT_FLOAT_EQ(WidgetY(), rest);
}

TEST_F(CrossPromoScreenTest, AMoveStartedHalfWayTurnsBackFromWhereItIs) {
    promo->MoveCrossPromoUp();
    // A quarter of a second, half of the full move, so the widget must be strictly between its two
    // ends.
    engine.RunFrames(15);
    const float halfWay = WidgetY();
    EXPECT_LT(halfWay, promo->initalPosition.y);
    EXPECT_GT(halfWay, promo->initalPosition.y - promo->offsetAmount);
    promo->MoveCrossPromoDown();
    // Enough frames for a whole move, so the way back is over wherever it started, and it must end
    // exactly at rest, without overshooting by the part never travelled.
    engine.RunFrames(31);
    EXPECT_FLOAT_EQ(WidgetY(), promo->initalPosition.y);
}

}  // namespace
}  // namespace pp::testing
