/*
 * Runs a modal manager in a bare engine, with counting doubles for its two skin modals and a plain
 * object for the confirm modal. One frame triggers the reset, then the show and hide calls follow.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "ui/ModalManager.h"
#include "ui/ScreenDoubles.h"

namespace pp::testing {
namespace {

TEST(ModalManagerTest, ResetHidesTheNewSkinAndConfirmModalsButNotTheWaitingOne) {
    Engine engine;
    auto* manager = engine.CreateGameObject("Modals")->AddComponent<ModalManager>();
    auto* newSkin = engine.CreateGameObject("NewSkin")->AddComponent<CountingModal>();
    auto* waiting = engine.CreateGameObject("Waiting")->AddComponent<CountingModal>();
    GameObject* confirm = engine.CreateGameObject("Confirm");
    manager->newSkinModal = newSkin;
    manager->newSkinWaitingModal = waiting;
    manager->confirmModal = confirm;
    // The reset happens in this frame, so the three fields have to be assigned before it.
    engine.RunFrames(1);

    EXPECT_FALSE(newSkin->gameObject()->activeSelf());
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    // Zero means the reset hid the modal without running its hook, so the 1 below comes from
    // ShowUnlockSkinModal.
    EXPECT_EQ(newSkin->shows, 0);

    manager->ShowUnlockSkinModal();
    EXPECT_TRUE(newSkin->gameObject()->activeSelf());
    EXPECT_EQ(newSkin->shows, 1);

    manager->HideNewSkinWaitingModal();
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(waiting->shows, 1);  // the hook runs on hiding too
    manager->ShowNewSkinWaitingModal();
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(waiting->shows, 2);
}

}  // namespace
}  // namespace pp::testing
