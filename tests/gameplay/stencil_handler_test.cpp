/*
 * Exercises a StencilHandler on its own, with no full game scene around it: the tests build wall
 * templates and a level through the fixture, attach a handler to a GameObject and read back the
 * row or the state it reports. Prepare turns the level's templates into child walls spaced along z
 * and announces them once. SetStatus takes one pass-test result and feeds both the handler's
 * answers and the projection's tint, judged differently once the level plays its ending. The level
 * must exist before Prepare runs, and a handler remembers the position it had when it was added.
 */
#include "gameplay/StencilHandler.h"

#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/CharacterProjection.h"
#include "gameplay/Player.h"
#include "obstacles/ICollided.h"
#include "platform/render/Material.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Gives the collision results something to point at; the tests compare only its address.
class StubObstacle : public ICollided {
  public:
    void OnCollision() override {}
    bool BreakStreak() override { return true; }
};

class StencilHandlerTest : public testing::GameplayTest {
  protected:
    // The position is set before AddComponent because the handler takes its initialPosition from
    // the transform at that moment. Later moves do not change it, and Prepare returns the row to
    // it.
    StencilHandler* MakeHandler(Vec3 position = {0, 0, 6}) {
        GameObject* go = engine.CreateGameObject("Stencils");
        go->transform().SetPosition(position);
        return go->AddComponent<StencilHandler>();
    }
    // Each template gets its own name, so that the order of the row can be checked by name after
    // cloning.
    std::vector<Stencil*> Walls(int n) {
        std::vector<Stencil*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeWall("Wall_" + std::to_string(i), {PlayerMode::Simple_flip},
                                   {Environment::Home}));
        return out;
    }
    // Every projection gets a material of its own, so a tint written to one cannot show up on
    // another.
    CharacterProjection* MakeProjection(const char* name) {
        auto* projection = engine.CreateGameObject(name)->AddComponent<CharacterProjection>();
        projection->imageMaterial = std::make_shared<Material>("Projection");
        return projection;
    }
};

TEST_F(StencilHandlerTest, DefaultsAndFailOffset) {
    StencilHandler* handler = MakeHandler({1, 2, 3});
    EXPECT_EQ(handler->stencilsGap, 1.0f);
    EXPECT_EQ(handler->initialPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(handler->totalStencilsPassed, 0);
    EXPECT_FALSE(handler->hasWon);
    handler->singleActorFailOffset = 0.4f;
    handler->doubleActorFailOffset = 0.9f;
    // True picks the double-actor offset and false the single-actor one; the two values differ so
    // that a swapped choice would show.
    handler->SetFailOffset(true);
    EXPECT_EQ(handler->GetFailOffset(), 0.9f);
    handler->SetFailOffset(false);
    EXPECT_EQ(handler->GetFailOffset(), 0.4f);
}

TEST_F(StencilHandlerTest, PrepareLaysTheWallsOutWithTheFrontOnTheStencilLayer) {
    std::vector<Stencil*> templates = Walls(5);
    MakeLevel(templates, 2);
    StencilHandler* handler = MakeHandler({0, 0, 6});
    handler->stencilsGap = 1;
    int spawned = 0;
    // Subscribed before Prepare, which raises the event while it runs.
    handler->OnStencilsSpawned.Add([&] { ++spawned; });
    handler->transform().SetPosition({0, 0, -3});  // wherever a previous run left it

    handler->Prepare();

    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(handler->transform().position(), (Vec3{0, 0, 6}));
    const auto& row = handler->Stencils();
    ASSERT_EQ(row.size(), 5u);
    for (size_t i = 0; i < row.size(); ++i) {
        GameObject* wall = row[i];
        EXPECT_EQ(wall->transform().parent(), &handler->transform());
        // The templates are prototypes; the row must hold live clones of them.
        EXPECT_FALSE(wall->isPrototype());
        EXPECT_EQ(wall->name(), templates[i]->gameObject()->name())
            << "walls keep the level's order";
        // The spacing is stencilsGap 1 times the level's multiplier 2, so the five walls sit at
        // local z 0, 2, 4, 6 and 8, the front one exactly at the handler.
        EXPECT_EQ(wall->transform().localPosition(), (Vec3{0, 0, 2.0f * i}));
        EXPECT_EQ(wall->transform().localRotation(), Quat::Identity());
        // Only the front wall is on kStencilLayer; the others wait on kWallsLayer.
        EXPECT_EQ(wall->layer(), i == 0 ? kStencilLayer : kWallsLayer) << i;
    }
    EXPECT_EQ(handler->FrontStencil(), row.front());
    EXPECT_TRUE(handler->BonusStencils().empty());
}

TEST_F(StencilHandlerTest, GapIsTheBaseGapTimesTheLevelsMultiplier) {
    MakeLevel(Walls(3), 1.5f);
    StencilHandler* handler = MakeHandler();
    handler->stencilsGap = 4;
    handler->Prepare();
    ASSERT_EQ(handler->Stencils().size(), 3u);
    // 4 times 1.5 gives 6 between walls, and the third wall stands two gaps back, at 12.
    EXPECT_FLOAT_EQ(handler->Stencils()[2]->transform().localPosition().z, 12.0f);
}

// With an empty wall list the handler stays without children, and listeners are not told of a row
// that does not exist.
TEST_F(StencilHandlerTest, NoWallsMeansNoRowAndNoSpawnEvent) {
    MakeLevel({}, 2);
    StencilHandler* handler = MakeHandler();
    int spawned = 0;
    handler->OnStencilsSpawned.Add([&] { ++spawned; });
    handler->Prepare();
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(handler->Stencils().empty());
    EXPECT_EQ(handler->transform().childCount(), 0);
}

TEST_F(StencilHandlerTest, AMissingWallTemplateIsSkippedAndReported) {
    std::vector<Stencil*> templates = Walls(2);
    MakeLevel({templates[0], nullptr, templates[1]}, 1);
    StencilHandler* handler = MakeHandler();
    ScopedLogCapture log;
    handler->Prepare();
    ASSERT_EQ(handler->Stencils().size(), 2u);
    // The missing entry leaves no hole: places are counted over the walls actually spawned, so
    // templates[1], third in the list, stands at 1 and not at 2.
    EXPECT_EQ(handler->Stencils()[1]->transform().localPosition().z, 1.0f);
    EXPECT_EQ(log.entries().size(), 1u);
}

// Here the list has entries but none can be cloned. The event therefore depends on walls spawned,
// not on the length of the level's list.
TEST_F(StencilHandlerTest, ALevelOfMissingWallsRaisesNoSpawnEvent) {
    MakeLevel({nullptr, nullptr}, 1);
    StencilHandler* handler = MakeHandler();
    int spawned = 0;
    handler->OnStencilsSpawned.Add([&] { ++spawned; });
    ScopedLogCapture log;
    handler->Prepare();
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(handler->Stencils().empty());
}

TEST_F(StencilHandlerTest, WallsInstantiatedFromTemplatesCarryTheirEnvironment) {
    Stencil* wall = MakeWall("W", {PlayerMode::Simple_flip}, {Environment::Home, Environment::Gym});
    // The setting is switched on the template before Prepare, and the test never sets it on the
    // clones, so what they show can only come from cloning. Listing the same template twice gives
    // two separate walls.
    wall->SetEnvironment(Environment::Gym);
    MakeLevel({wall, wall}, 1);
    StencilHandler* handler = MakeHandler();
    handler->Prepare();
    for (GameObject* w : handler->Stencils()) {
        EXPECT_TRUE(testing::ActiveSelf(w->transform(), "Group_Gym"));
        EXPECT_FALSE(testing::ActiveSelf(w->transform(), "Group_Home"));
    }
}

TEST_F(StencilHandlerTest, PrepareSwapsTheProjections) {
    MakeLevel(Walls(1), 1);
    StencilHandler* handler = MakeHandler();
    handler->characterProjection = MakeProjection("Projection");
    handler->staticCharacterProjection = MakeProjection("StaticProjection");
    // Starts from the opposite of the expected state, with the moving projection off and the
    // static one left on, so that Prepare has to change both.
    handler->characterProjection->gameObject()->SetActive(false);
    handler->Prepare();
    EXPECT_TRUE(handler->characterProjection->gameObject()->activeSelf());
    EXPECT_FALSE(handler->staticCharacterProjection->gameObject()->activeSelf());
}

TEST_F(StencilHandlerTest, SetStatusOnWallsAndAtTheGates) {
    Level* level = MakeLevel(Walls(1), 1);
    StencilHandler* handler = MakeHandler();
    StubObstacle person;

    // On a wall, hitWall decides the result: set, the pose fails; unset, it passes, even when an
    // obstacle was touched.
    Collisions hit;
    hit.hitWall = true;
    handler->SetStatus(hit);
    EXPECT_FALSE(handler->CurrentlyOk());

    Collisions clean;
    clean.collidedWithHittable = true;
    clean.dropableObjects[0] = &person;
    handler->SetStatus(clean);
    EXPECT_TRUE(handler->CurrentlyOk());
    EXPECT_TRUE(handler->CollideWithHittable());
    EXPECT_EQ(handler->Hittables()[0], &person);

    // At the gates only the window counts, and obstacles do not.
    level->playingEndLevel = true;
    // Keeps the obstacle from the passing case, so the checks show that the gates drop it and
    // clear the slot filled by the previous call.
    Collisions inside = clean;
    inside.insideGateWindow = true;
    handler->SetStatus(inside);
    EXPECT_TRUE(handler->CurrentlyOk());
    EXPECT_FALSE(handler->CollideWithHittable());
    EXPECT_EQ(handler->Hittables()[0], nullptr);
    // An empty result has no wall hit, which would pass on a wall, yet it fails at the gates
    // because insideGateWindow is unset.
    handler->SetStatus(Collisions{});
    EXPECT_FALSE(handler->CurrentlyOk());
}

TEST_F(StencilHandlerTest, TheProjectionShowsEachPassTestOnceTheRaysReachTheWall) {
    Level* level = MakeLevel(Walls(2), 1);
    StencilHandler* handler = MakeHandler({0, 0, 3 + Player::kRayLength + 0.5f});
    handler->Prepare();
    // SetStatus has to cope with neither a projection nor a Player being there yet.
    handler->SetStatus(Collisions{});  // no projection in the scene: nothing to tint
    // The body stands at z 3 and the front wall at the handler's own z, so a wall's distance ahead
    // is the handler's z minus 3.
    engine.CreateGameObject("Player")->transform().SetPosition({0, 0, 3});
    engine.Find("Player")->AddComponent<Player>();

    CharacterProjection* projection = MakeProjection("Projection");
    handler->characterProjection = projection;
    // Three different colours, so each outcome can be told from the material alone.
    const Color neutral{0.1f, 0.1f, 0.2f, 0.5f}, hits{1, 0, 0, 0.8f}, fits{0, 1, 0, 0.8f};
    projection->_defaultColor = neutral;
    projection->_collidedColor = hits;
    projection->_nonCollidedColor = fits;
    const Material& m = *projection->imageMaterial;
    Collisions hit;
    hit.hitWall = true;
    Collisions clean;  // the pose fits; touching an obstacle is no wall hit
    StubObstacle person;
    clean.collidedWithHittable = true;
    clean.dropableObjects[0] = &person;

    struct Step {
        float wallAhead;  // of the body
        bool playingEndLevel;
        const Collisions* test;
        Color color;
        float mask;
    };
    // The second and third rows put the wall exactly at kRayLength, so the limit itself counts as
    // reached. The last two rows differ only in playingEndLevel, which shows that this flag alone
    // hides the tint.
    const Step steps[] = {
        {Player::kRayLength + 0.5f, false, &hit, neutral, 15.0f},  // the rays cannot tell yet
        {Player::kRayLength, false, &hit, hits, 7.0f},
        {Player::kRayLength, false, &clean, fits, 11.5f},
        {2.0f, false, &hit, hits, 7.0f},
        // At the gates "collided" means inside the window; the wall's projection is hidden.
        {2.0f, true, &hit, neutral, 15.0f},
    };
    // All steps run on the same handler and material, so the last one also proves that the red
    // left by the step before it is taken back to neutral.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wallAhead);
        handler->transform().SetPosition({0, 0, 3 + step.wallAhead});
        // Set before SetStatus, which reads the flag to choose between the wall rule and the gate
        // rule.
        level->playingEndLevel = step.playingEndLevel;
        handler->SetStatus(*step.test);
        EXPECT_EQ(m.GetColor("_Color"), step.color);
        EXPECT_EQ(m.GetFloat("_ColorMask"), step.mask);
    }
}

}  // namespace
}  // namespace pp
