#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/SlowMotion.h"
#include "gameplay/SlowMotionZone.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "ui/SlowMotionCue.h"

namespace pp {
namespace {

void LoadAt(GameScene& scene, int index) {
    Prefs::SetInt("KEY_CURRENT_LEVEL", index);
    scene.Load();
    scene.RunFrames(1);
}

std::vector<GameObject*> Zones(StencilHandler& handler) {
    std::vector<GameObject*> zones;
    for (Transform* child : handler.transform().children())
        if (child->gameObject()->GetComponent<SlowMotion>()) zones.push_back(child->gameObject());
    return zones;
}

// The finger follows each wall's pose, as a player would; `each` sees every frame.
template <class F>
bool PlayLevel(GameScene& scene, F each) {
    StencilHandler* handler = scene.stencilHandler();
    return RunUntil(scene, [&] {
        each();
        if (handler->hasWon || scene.level()->playingEndLevel) return true;
        GameObject* front = handler->FrontStencil();
        const Stencil* wall = front ? front->GetComponent<Stencil>() : nullptr;
        if (wall && std::abs(scene.player()->C1AnimationSlideValue() - wall->slideValue) > 0.01f)
            scene.SlideTo(wall->slideValue);
        return false;
    });
}

TEST(SlowMotionZones, TheZoneOnATightLevelsLastWallSlowsTheRunUntilThatWallIsPassed) {
    Prefs::Install(PrefsStore::OpenInMemory());
    GameScene scene;
    LoadAt(scene, 8);  // the tight level's second round: past the first levels
    Level* level = scene.level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->slowMotion.walls, std::vector<int>{-1});
    StencilHandler* handler = scene.stencilHandler();
    const std::vector<GameObject*> zones = Zones(*handler);
    ASSERT_EQ(zones.size(), 1u);
    GameObject* last = handler->Stencils().back();
    EXPECT_EQ(zones[0]->transform().localPosition().z, last->transform().localPosition().z);
    SlowMotion* zone = zones[0]->GetComponent<SlowMotion>();
    EXPECT_EQ(zone->slowMotionSpeed, 0.35f);

    std::vector<bool> cues;
    const EventToken cue =
        SlowMotion::OnSlowedChange.Add([&](bool slowed) { cues.push_back(slowed); });
    GameManager& hub = scene.hub();
    Player* player = scene.player();
    SlowMotionCue* shown = scene.engine().FindObjectOfType<SlowMotionCue>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Shown(), 0.0f);
    EXPECT_FALSE(shown->label->gameObject()->activeSelf());
    const float speed = hub.speedMultiplier;
    const float slide = player->slideSmoothness;
    ASSERT_EQ(speed, 1.0f);
    scene.Tap();
    float enteredAt = -1, leftAt = -1;
    int slowedFrames = 0;
    bool wasSlowing = false;
    ASSERT_TRUE(PlayLevel(scene, [&] {
        const float wallZ = last->transform().position().z;
        if (zone->Slowing() && !wasSlowing) enteredAt = wallZ;
        if (!zone->Slowing() && wasSlowing) leftAt = wallZ;
        wasSlowing = zone->Slowing();
        if (enteredAt < 0) {
            EXPECT_EQ(hub.speedMultiplier, speed) << "no slowing before the zone";
        } else if (zone->Slowing() && ++slowedFrames > 20) {
            // Past the 0.3 s tween in, the zone's own values.
            EXPECT_FLOAT_EQ(hub.speedMultiplier, 0.35f);
            EXPECT_FLOAT_EQ(player->slideSmoothness, SlowMotion::kSlowSlideSmoothness);
            // The player sees it: the tint over the view and the label.
            EXPECT_EQ(shown->Shown(), 1.0f);
            EXPECT_FLOAT_EQ(shown->tint->color.a, SlowMotionCue::kTintAlpha);
            EXPECT_TRUE(shown->label->gameObject()->activeSelf());
            EXPECT_EQ(shown->label->text(), "SLOW MOTION");
        }
    }));
    // The gates come one gap later: the body clears the last wall on the way.
    float gateAtExit = -1;
    for (int i = 0; i < 120; ++i) {
        scene.RunFrames(1);
        if (!zone->Slowing() && wasSlowing) {
            leftAt = last->transform().position().z;
            gateAtExit = handler->BonusStencils().front()->transform().position().z;
        }
        wasSlowing = zone->Slowing();
    }
    // The body reaches from 2.36 m to 3.53 m ahead of the track's origin: the zone starts as
    // its front (6 m before the wall) meets the body's front and ends as the wall's plane
    // clears the body's back, each within one frame's travel of the walls.
    const float step = level->Speed() / 60;
    EXPECT_NEAR(enteredAt, 6 + 3.53f, step);
    EXPECT_NEAR(leftAt, 2.36f, step * 0.35f);
    EXPECT_GT(gateAtExit, 9.53f) << "the speed is back before the first gate could be slowed";
    EXPECT_EQ(cues, (std::vector<bool>{true, false}));
    EXPECT_EQ(hub.speedMultiplier, speed);
    EXPECT_EQ(player->slideSmoothness, slide);
    EXPECT_EQ(shown->Shown(), 0.0f);
    EXPECT_FALSE(shown->tint->gameObject()->activeSelf());
    EXPECT_FALSE(shown->label->gameObject()->activeSelf());
    SlowMotion::OnSlowedChange.Remove(cue);
}

// Below the level the data names, the same tight level has no zone and keeps its pace.
TEST(SlowMotionZones, TheTightLevelOfTheFirstRoundHasNone) {
    Prefs::Install(PrefsStore::OpenInMemory());
    GameScene scene;
    LoadAt(scene, 3);
    EXPECT_EQ(scene.level()->slowMotion.walls, std::vector<int>{-1});
    EXPECT_TRUE(Zones(*scene.stencilHandler()).empty());
    GameManager& hub = scene.hub();
    scene.Tap();
    ASSERT_TRUE(PlayLevel(scene, [&] { ASSERT_EQ(hub.speedMultiplier, 1.0f); }));
}

}  // namespace
}  // namespace pp
