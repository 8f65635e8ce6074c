// The yes/no confirmation and the message panel of the modal layer, as the scene builds them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ServicesFixture.h"
#include "ui/ConfirmModal.h"
#include "ui/ModalLayerBuilder.h"
#include "ui/ModalManager.h"
#include "ui/ModalsScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UIMessageInfo.h"

namespace pp::testing {
namespace {

// 0.2 s and a frame, at 60 frames a second.
constexpr int kScaleFrames = 13;

// Builds the modal layer for each test and drives it by pressing buttons and running frames.
// Answers arrive in the answers list through the callbacks that Record makes, while Clicks counts
// the button sound.
class ConfirmModalTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SoundManager::Initialize();
        GameObject* managers = engine->CreateGameObject("Managers");
        modals = managers->AddComponent<ModalManager>();
        screens = managers->AddComponent<ScreenManager>();
        BuildModalLayer(*modals, *screens, nullptr);
        confirm = modals->Confirm();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // confirm without checking it.
        ASSERT_NE(confirm, nullptr);
        Frames(1);  // the modal manager's first run hides the question
    }
    void Frames(int n) { engine->RunFrames(n, 60.0f); }
    int Clicks() const {
        return audio->PlayCount(SoundManager::GameSoundData().buttonClicked->name);
    }
    float Scale() const { return confirm->transform().localScale().x; }
    // The tag tells which Show call an answer belongs to. The callback keeps a pointer to the
    // fixture, so it must not be called after the test ends.
    ConfirmModal::Answer Record(int tag) {
        return [this, tag](bool yes) { answers.push_back({tag, yes}); };
    }

    struct Reply {
        int tag;
        bool confirmed;
        bool operator==(const Reply&) const = default;
    };
    ModalManager* modals = nullptr;
    ScreenManager* screens = nullptr;
    ConfirmModal* confirm = nullptr;
    std::vector<Reply> answers;
};

// The two panels hide differently: the question is inactive as well as at scale zero, while the
// message stays active and is hidden by its scale alone.
TEST_F(ConfirmModalTest, TheSceneBuildsTheQuestionHiddenAndTheMessageScaledAway) {
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(Scale(), 0.0f);
    ASSERT_NE(modals->messageInfo, nullptr);
    EXPECT_TRUE(modals->messageInfo->gameObject()->activeSelf());
    EXPECT_EQ(modals->messageInfo->transform().localScale(), (Vec3{0, 0, 0}));
    ASSERT_NE(screens->modalsScreen, nullptr);
    EXPECT_NE(dynamic_cast<ModalsScreen*>(screens->modalsScreen), nullptr);
}

TEST_F(ConfirmModalTest, EachAnswerClosesTheQuestionClicksAndTellsItsCallbackOnce) {
    struct Case {
        const char* name;
        bool confirm;
    };
    for (const Case c : {Case{"confirm", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The sound count carries over from the first case to the second, so each case compares
        // against its own starting value.
        const int clicksBefore = Clicks();
        confirm->Show("Spend it?", Record(1));
        EXPECT_TRUE(confirm->gameObject()->activeSelf());
        EXPECT_EQ(confirm->modalText->text(), "Spend it?");
        EXPECT_TRUE(confirm->IsAsking());
        Frames(kScaleFrames);
        EXPECT_EQ(Scale(), 1.0f);

        Button* button = c.confirm ? confirm->confirmButton.get() : confirm->cancelButton.get();
        button->Click();
        EXPECT_EQ(answers, (std::vector<Reply>{{1, c.confirm}}));
        EXPECT_EQ(Clicks(), clicksBefore + 1);
        EXPECT_FALSE(confirm->IsAsking());
        // A second press while it shrinks asks nothing and plays nothing.
        button->Click();
        // The modal is still active at this point, because no frame has run since the first press;
        // only the answered state can turn the second press away.
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(Clicks(), clicksBefore + 1);
        Frames(kScaleFrames);
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_FALSE(confirm->gameObject()->activeSelf());
    }
}

// Three frames are 0.05 s, so the second Show arrives while the first is still growing. It
// replaces both the text and the callback, and the first callback is never told anything, not even
// a refusal.
TEST_F(ConfirmModalTest, OpenedTwiceTheAnswerGoesToTheSecondCallbackOnly) {
    confirm->Show("First?", Record(1));
    Frames(3);
    confirm->Show("Second?", Record(2));
    EXPECT_EQ(confirm->modalText->text(), "Second?");
    Frames(kScaleFrames);
    confirm->confirmButton->Click();
    confirm->cancelButton->Click();
    EXPECT_EQ(answers, (std::vector<Reply>{{2, true}}));
}

TEST_F(ConfirmModalTest, ShownWhileClosingItGrowsBackAndStaysOpen) {
    confirm->Show("First?", Record(1));
    Frames(kScaleFrames);
    confirm->Hide();
    Frames(6);  // half way down
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    confirm->Show("Again?", Record(2));
    // Twice the full scaling time, so a closing move left running from Hide would have ended and
    // deactivated the question before the checks.
    Frames(kScaleFrames * 2);
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(Scale(), 1.0f);
    confirm->cancelButton->Click();
    EXPECT_EQ(answers, (std::vector<Reply>{{2, false}}));
}

// Hide is not a "no": it drops the pending question without calling back. The press comes before
// any frame has run, while the panel is still on its way down, and must stay silent too.
TEST_F(ConfirmModalTest, HiddenUnansweredItTellsNobodyAndIgnoresLatePresses) {
    confirm->Show("Sure?", Record(1));
    Frames(kScaleFrames);
    confirm->Hide();
    EXPECT_FALSE(confirm->IsAsking());
    confirm->confirmButton->Click();
    Frames(kScaleFrames);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
}

// With the time scale at zero, scaled time stands still, so the question reaches full size and
// closes again only if its animation runs on unscaled time.
TEST_F(ConfirmModalTest, ItOpensAndClosesOverAPausedGame) {
    Time::SetTimeScale(0);
    confirm->Show("Sure?", Record(1));
    Frames(kScaleFrames);
    EXPECT_EQ(Scale(), 1.0f);
    confirm->confirmButton->Click();
    Frames(kScaleFrames);
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    // The time scale is set through a static call and would otherwise stay at zero for later
    // tests. The checks above are EXPECTs, so a failure still reaches this line.
    Time::SetTimeScale(1);
}

TEST_F(ConfirmModalTest, SetConfirmTextRelabelsOnlyTheConfirmButton) {
    confirm->SetConfirmText("Buy");
    EXPECT_EQ(confirm->confirmButtonText->text(), "Buy");
    // The cancel label is looked up by its child name and must keep the text the builder gave it.
    const Text* cancelLabel =
        confirm->cancelButton->transform().Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(cancelLabel->text(), "No");
}

TEST_F(ConfirmModalTest, TheResetHidesAnOpenQuestion) {
    confirm->Show("Sure?", Record(1));
    Frames(kScaleFrames);
    // No frames run between the reset and the check: the question has to go at once, without the
    // shrinking that Hide plays.
    modals->ResetUI();
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
}

TEST_F(ConfirmModalTest, TheMessagePopsInAndOutAndStaysActive) {
    UIMessageInfo* info = modals->messageInfo;
    info->Show("Saved");
    EXPECT_EQ(info->text->text(), "Saved");
    Frames(kScaleFrames);
    EXPECT_EQ(info->transform().localScale(), (Vec3{1, 1, 1}));

    // Changing the text of a message already on show must not restart its pop: the scale is still
    // one with no frame run in between.
    info->SetText("Saved again");
    EXPECT_EQ(info->text->text(), "Saved again");
    EXPECT_EQ(info->transform().localScale(), (Vec3{1, 1, 1}));

    info->Hide();
    Frames(kScaleFrames);
    EXPECT_EQ(info->transform().localScale(), (Vec3{0, 0, 0}));
    // Unlike the question, the message is not deactivated once it has shrunk, and it keeps its
    // last text.
    EXPECT_TRUE(info->gameObject()->activeSelf());
    EXPECT_EQ(info->text->text(), "Saved again");
}

}  // namespace
}  // namespace pp::testing
