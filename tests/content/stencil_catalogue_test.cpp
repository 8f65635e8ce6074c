/*
 * Checks the catalogue of wall templates: their names, order and parts, when their holes are cut,
 * and that an engine keeps one set. The catalogue tests build on a fresh Engine, and read meshes
 * only after PrepareAllWalls, PrepareMove or a request through the manager, because templates
 * start out without holes. The list runs move by move with the variants in order, and several
 * tests index into it on that basis. The last test checks the box primitive on its own.
 */
#include "content/StencilCatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "gameplay/Stencil.h"
#include "gameplay/StencilManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// Each move has its own walls, the same ones in every environment, in their order.
TEST(StencilCatalogueTest, EveryModeHasItsFiveWallsInEveryEnvironment) {
    Engine engine;
    StencilManager manager;
    manager.stencils = BuildStencilCatalogue(engine);
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        for (int e = 0; e < kEnvironmentCount; ++e) {
            SCOPED_TRACE(::testing::Message() << "mode " << m << " environment " << e);
            auto found = manager.GetStencilByModeAndEnvironment(mode, static_cast<Environment>(e));
            // Asserted rather than expected, since the loop below indexes up to this count.
            ASSERT_EQ(found.size(), static_cast<size_t>(kWallsPerMode));
            // Variants are numbered from 1 and the list from 0, so found[0] must be variant 1.
            for (int k = 0; k < kWallsPerMode; ++k)
                EXPECT_EQ(found[static_cast<size_t>(k)]->gameObject()->name(),
                          WallTemplateName(mode, k + 1));
        }
    }
}

TEST(StencilCatalogueTest, TemplatesAreNamedPrototypesShowingHome) {
    Engine engine;
    std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    // Fills in the templates already listed in walls; without it the collider mesh checks below
    // would fail.
    PrepareAllWalls(engine);
    ASSERT_EQ(walls.size(), static_cast<size_t>(kPlayerModeCount * kWallsPerMode));
    // Spelled out by hand, so a change of the name format shows up even where other checks build
    // their expected name with WallTemplateName.
    EXPECT_EQ(walls.front()->gameObject()->name(), "Wall_Flip_1");
    EXPECT_EQ(WallTemplateName(PlayerMode::Jumping_Jacks, 4), "Wall_JumpingJacks_4");

    std::set<std::string> names;
    for (Stencil* s : walls) {
        GameObject* root = s->gameObject();
        names.insert(root->name());
        EXPECT_TRUE(root->isPrototype());
        ASSERT_EQ(s->poses.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so 0 means the name
        // begins with this prefix, as "Wall_Flip_1" does with "Wall_Flip_"; anything else gives
        // npos.
        EXPECT_EQ(
            root->name().rfind("Wall_" + PlayerModeUtils::getAnimationName(s->poses[0]) + "_", 0),
            0u);
        // The solid part sits on the root, where the rays look; each setting draws the body
        // in its own colour.
        auto* collider = root->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(collider->sharedMesh, nullptr);
        EXPECT_FALSE(collider->sharedMesh->indices.empty());
        ASSERT_EQ(s->obstacleGroups.size(), static_cast<size_t>(kEnvironmentCount));
        // Holds material addresses, so two settings sharing one material would leave the set too
        // small.
        std::set<const Material*> colours;
        for (const ObstacleGroup& g : s->obstacleGroups) {
            EXPECT_TRUE(g.parent->IsChildOf(&root->transform()));
            EXPECT_EQ(g.parent->gameObject()->name(), ObstacleGroupName(g.environment));
            // Just the Home group is switched on in a template; the other settings are there but
            // inactive.
            EXPECT_EQ(g.parent->gameObject()->activeSelf(), g.environment == Environment::Home);
            Transform* body = g.parent->Find("Body");
            ASSERT_NE(body, nullptr);
            auto* renderer = body->gameObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            colours.insert(renderer->sharedMaterial().get());
            EXPECT_GT(g.parent->childCount(), 2) << "a prop stands beside the hole";
        }
        EXPECT_EQ(colours.size(), static_cast<size_t>(kEnvironmentCount));
    }
    // The set drops duplicates, so equal sizes mean no name occurs twice.
    EXPECT_EQ(names.size(), walls.size()) << "template names are unique";
}

TEST(StencilCatalogueTest, PanelsAreWiderThanTheViewAndTallerThanAJump) {
    Engine engine;
    Stencil* wall = BuildStencilCatalogue(engine).front();
    PrepareMove(engine, wall->poses.front());
    const Transform* body = wall->transform().Find("Group_Home/Body");
    ASSERT_NE(body, nullptr);
    // The drawn body and the solid part are held to the same bounds, so what is seen and what rays
    // hit agree on size and place.
    for (const MeshRef& mesh : {body->gameObject()->GetComponent<MeshRenderer>()->mesh(),
                                wall->GetComponent<MeshCollider>()->sharedMesh}) {
        Bounds b = mesh->bounds();
        EXPECT_GE(b.size().x, 2.7f);  // the view is ~2.7 m wide 10 m from the camera
        EXPECT_GE(b.size().y, 2.3f);
        EXPECT_FLOAT_EQ(b.min.z, 0.0f) << "the face sits at the wall's own z";
        EXPECT_FLOAT_EQ(b.min.y, 0.0f) << "walls stand on the floor";
    }
}

TEST(StencilCatalogueTest, VariantsAskForSlideValuesSpreadOverTheMove) {
    Engine engine;
    std::vector<Stencil*> walls = BuildStencilCatalogue(engine);
    // The values repeat for every move: with five walls a move, wall 7 is variant 3 of the second
    // move and takes value 7 % 5 = 2.
    for (size_t i = 0; i < walls.size(); ++i)
        EXPECT_FLOAT_EQ(walls[i]->slideValue, kWallSlideValues[i % kWallsPerMode])
            << walls[i]->gameObject()->name();
    // An instance carries its template's value.
    GameObject* copy = engine.Instantiate(*walls[3]->gameObject());
    EXPECT_FLOAT_EQ(copy->GetComponent<Stencil>()->slideValue, kWallSlideValues[3]);
}

// Every template is there from the start; a move's holes are fitted when its walls are first
// asked for, through the manager or by whoever instantiates them.
TEST(StencilCatalogueTest, AMoveGetsItsHolesWhenItsWallsAreAskedFor) {
    Engine engine;
    StencilManager manager;
    AttachStencilCatalogue(engine, manager);
    ASSERT_EQ(manager.stencils.size(), static_cast<size_t>(kPlayerModeCount * kWallsPerMode));
    for (Stencil* s : manager.stencils)
        EXPECT_FALSE(IsWallPrepared(*s)) << s->gameObject()->name();

    // One way of asking for walls. Each row uses a different move, so an earlier row cannot have
    // cut its walls already.
    struct Ask {
        const char* how;
        PlayerMode mode;
        std::function<std::vector<Stencil*>()> walls;
    };
    const std::vector<Ask> asks = {
        {"by mode and environment", PlayerMode::Jumping_Jacks,
         [&] {
             return manager.GetStencilByModeAndEnvironment(PlayerMode::Jumping_Jacks,
                                                           Environment::Forest);
         }},
        {"by mode", PlayerMode::Simple_flip,
         [&] { return manager.GetStencilByMode(PlayerMode::Simple_flip); }},
        {"before instantiating", static_cast<PlayerMode>(kPlayerModeCount - 1),
         [&] {
             // Taken straight from the end of the list, which holds the last move's walls, so
             // PrepareWalls is the one call here that asks for holes.
             std::vector<Stencil*> last(manager.stencils.end() - kWallsPerMode,
                                        manager.stencils.end());
             manager.PrepareWalls(last);
             return last;
         }},
    };
    std::set<PlayerMode> asked;
    for (const Ask& a : asks) {
        asked.insert(a.mode);
        const std::vector<Stencil*> walls = a.walls();
        ASSERT_EQ(walls.size(), static_cast<size_t>(kWallsPerMode)) << a.how;
        for (Stencil* s : walls) {
            EXPECT_TRUE(IsWallPrepared(*s)) << a.how << " " << s->gameObject()->name();
            for (const ObstacleGroup& g : s->obstacleGroups)
                EXPECT_NE(
                    g.parent->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->mesh(),
                    nullptr)
                    << a.how;
            // Copied only after the holes are cut, so the instance has a collider mesh to carry
            // over.
            GameObject* copy = engine.Instantiate(*s->gameObject());
            EXPECT_NE(copy->GetComponent<MeshCollider>()->sharedMesh, nullptr) << a.how;
        }
    }
    // Checked both ways: the asked moves are cut and every other template is still uncut.
    for (Stencil* s : manager.stencils)
        EXPECT_EQ(IsWallPrepared(*s), asked.count(s->poses.front()) > 0)
            << s->gameObject()->name() << ": only the moves asked for are cut";
}

TEST(StencilCatalogueTest, BuiltOncePerEngine) {
    // Outlives the engine that owns the templates, so after the block only its size may be used,
    // not its pointers.
    std::vector<Stencil*> first;
    {
        Engine engine;
        first = BuildStencilCatalogue(engine);
        // Compares pointers: a second call must return the same templates, not equal new ones.
        EXPECT_EQ(BuildStencilCatalogue(engine), first);
    }
    // May land at the address of the engine just destroyed, so a catalogue remembered by address
    // alone could hand back dead templates.
    Engine fresh;
    std::vector<Stencil*> second = BuildStencilCatalogue(fresh);
    ASSERT_EQ(second.size(), first.size());
    for (Stencil* s : second)
        EXPECT_EQ(&s->gameObject()->engine(), &fresh);
}

TEST(StencilCatalogueTest, BoxMeshHasFlatOutwardFaces) {
    MeshRef box = MakeBoxMesh({-1, 0, 0}, {1, 2, 0.5f});
    // Six faces with four corners of their own, so each face can keep a flat normal; two triangles
    // a face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    EXPECT_EQ(box->bounds().min, (Vec3{-1, 0, 0}));
    EXPECT_EQ(box->bounds().max, (Vec3{1, 2, 0.5f}));
    // The box is convex, so an outward normal has a positive dot product with the way from the
    // centre to its vertex: on the face x = 1, with centre x = 0, it is 1.
    const Vec3 center = box->bounds().center();
    for (size_t i = 0; i < box->vertices.size(); ++i)
        EXPECT_GT(box->normals[i].Dot(box->vertices[i] - center), 0.0f)
            << "normal " << i << " points inward";
}

}  // namespace
}  // namespace pp
