#include "content/WallHoleGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "content/PlayerBuilder.h"
#include "content/SilhouetteGrid.h"
#include "content/StencilCatalogue.h"
#include "content/WallMesh.h"
#include "platform/geometry/PlaneMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/WallImage.h"
#include "support/WallJudge.h"

namespace pp {
namespace {

Outline Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// What a slab collider covers: its face (z 0, turned to the player), its back, and the length
// of outline its sides run along.
struct SlabCover {
    double face = 0, back = 0, sides = 0;
    bool faceTurnedAway = false;
};

SlabCover CoverOf(const Mesh& m, float thickness) {
    SlabCover c;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                   c3 = m.vertices[m.indices[i + 2]];
        const Vec3 u = b - a, v = c3 - a;
        const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const double area = 0.5 * n.Length();
        if (a.z == 0 && b.z == 0 && c3.z == 0) {
            c.face += area;
            if (n.z > 1e-9f) c.faceTurnedAway = true;  // seen from -z it runs clockwise
        } else if (a.z == thickness && b.z == thickness && c3.z == thickness) {
            c.back += area;
        } else {
            c.sides += area / thickness;
        }
    }
    return c;
}

double Perimeter(const std::vector<Region>& solid) {
    double p = 0;
    auto add = [&](const Outline& o) {
        for (size_t i = 0; i < o.size(); ++i) {
            const Vec2 d = o[(i + 1) % o.size()] - o[i];
            p += std::sqrt(d.x * d.x + d.y * d.y);
        }
    };
    for (const Region& r : solid) {
        add(r.outer);
        for (const Outline& h : r.holes)
            add(h);
    }
    return p;
}

TEST(SilhouetteGridTest, TracesOuterLoopsCounterClockwiseAndGapsClockwise) {
    SilhouetteGrid grid({0, 0}, {1, 1}, 0.1f);
    // A ring of cells: a 6 x 6 block with its middle 2 x 2 left open.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) {
            if (x >= 4 && x < 6 && y >= 4 && y < 6) continue;
            const Vec2 c = grid.CellCenter(x, y);
            grid.FillDisc(c, 0.01f);
        }
    std::vector<Outline> loops = grid.Trace();
    ASSERT_EQ(loops.size(), 2u);
    std::sort(loops.begin(), loops.end(),
              [](const Outline& a, const Outline& b) { return SignedArea(a) > SignedArea(b); });
    EXPECT_EQ(loops[0].size(), 4u) << "straight runs collapse to their corners";
    EXPECT_NEAR(SignedArea(loops[0]), 0.36f, 1e-4f);
    EXPECT_NEAR(SignedArea(loops[1]), -0.04f, 1e-4f);
    grid.Clear();
    EXPECT_TRUE(grid.Empty());
    EXPECT_TRUE(grid.Trace().empty());
}

TEST(WallMeshTest, ColliderIsTheWholeSlabAndTheFaceIsBevelled) {
    const std::vector<Region> solid = Subtract({Rect(-2, 0, 2, 3)}, {Rect(-0.5f, 0, 0.5f, 1.8f)});
    ASSERT_EQ(solid.size(), 1u);
    const WallMeshes m = BuildWallMeshes(solid, 0.25f, 0.015f);
    const SlabCover c = CoverOf(*m.collider, 0.25f);
    EXPECT_NEAR(c.face, 12 - 1.8, 1e-4);
    EXPECT_NEAR(c.back, 12 - 1.8, 1e-4);
    EXPECT_NEAR(c.sides, 14 + 2 * 1.8, 1e-4) << "sides along the panel and the opening";
    EXPECT_FALSE(c.faceTurnedAway);
    // The face is set back from the edges by the bevel; the slab keeps the full outline.
    EXPECT_FLOAT_EQ(m.collider->bounds().min.x, -2);
    float faceMinX = 10;
    for (const Vec3& v : m.render->vertices)
        if (v.z == 0) faceMinX = std::min(faceMinX, v.x);
    EXPECT_NEAR(faceMinX, -2 + 0.015f, 1e-4f);
}

// The back face hides what stands behind it except around the opening: a hole, a notch cut up
// from the floor, a corner cut off, two pieces with a gap between them, a closed panel.
TEST(WallMeshTest, ThePanelIsOpenOverTheBoxAroundItsOpenings) {
    struct Case {
        const char* name;
        std::vector<Outline> cut;
        Vec2 openMin, openMax;  // openMin > openMax: closed
    };
    const Outline corner = {{1.5f, 3.5f}, {1.5f, 2.5f}, {2.5f, 2.5f}, {2.5f, 3.5f}};
    const Case cases[] = {
        {"hole", {Rect(-0.5f, 1, 0.5f, 2)}, {-0.5f, 1}, {0.5f, 2}},
        {"notch from the floor", {Rect(-0.5f, -1, 0.5f, 1.8f)}, {-0.5f, 0}, {0.5f, 1.8f}},
        {"corner cut off", {corner}, {1.5f, 2.5f}, {2, 3}},
        {"split in two", {Rect(-0.25f, -1, 0.25f, 4)}, {-0.25f, 0}, {0.25f, 3}},
        {"closed", {}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<Region> solid = Subtract({Rect(-2, 0, 2, 3)}, c.cut);
        const PanelOccluder p = WallPanel(solid, 0.25f);
        EXPECT_FLOAT_EQ(p.z, 0.25f) << c.name;
        EXPECT_FLOAT_EQ(p.min.x, -2) << c.name;
        EXPECT_FLOAT_EQ(p.min.y, 0) << c.name;
        EXPECT_FLOAT_EQ(p.max.x, 2) << c.name;
        EXPECT_FLOAT_EQ(p.max.y, 3) << c.name;
        EXPECT_FLOAT_EQ(p.openMin.x, c.openMin.x) << c.name;
        EXPECT_FLOAT_EQ(p.openMin.y, c.openMin.y) << c.name;
        EXPECT_FLOAT_EQ(p.openMax.x, c.openMax.x) << c.name;
        EXPECT_FLOAT_EQ(p.openMax.y, c.openMax.y) << c.name;
    }
    // The render mesh carries it; nothing solid hides nothing.
    const std::vector<Region> holed = Subtract({Rect(-2, 0, 2, 3)}, {Rect(-0.5f, 1, 0.5f, 2)});
    const WallMeshes m = BuildWallMeshes(holed, 0.25f, 0.015f);
    ASSERT_TRUE(m.render->occluder.has_value());
    EXPECT_FLOAT_EQ(m.render->occluder->openMax.y, 2);
    const PanelOccluder none = WallPanel({}, 0.25f);
    EXPECT_FLOAT_EQ(none.max.x - none.min.x, 0);
    EXPECT_FLOAT_EQ(none.max.y - none.min.y, 0);
}

// The collider's face is laid once over the solid part, with no gap or overlap a ray could
// find, and none of its triangles reaches across the hole (a ray through the hole would have
// to test it).
TEST(WallMeshTest, TheColliderFaceCoversTheSolidOnceAndStaysOutOfTheHole) {
    const Outline diamond = {{0, 0.9f}, {0.6f, 1.5f}, {0, 2.1f}, {-0.6f, 1.5f}};
    const std::vector<Region> solid = Subtract({Rect(-2, 0, 2, 3)}, {diamond});
    ASSERT_EQ(solid.size(), 1u);
    const WallMeshes meshes = BuildWallMeshes(solid, 0.25f, 0.015f);
    const Mesh& c = *meshes.collider;
    std::vector<std::array<Vec2, 3>> face;
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const Vec3 a = c.vertices[c.indices[i]], b = c.vertices[c.indices[i + 1]],
                   d = c.vertices[c.indices[i + 2]];
        if (a.z == 0 && b.z == 0 && d.z == 0)
            face.push_back({{{a.x, a.y}, {b.x, b.y}, {d.x, d.y}}});
    }
    auto inside = [](const std::array<Vec2, 3>& t, Vec2 p) {
        auto side = [](Vec2 o, Vec2 a, Vec2 q) {
            return (a.x - o.x) * (q.y - o.y) - (a.y - o.y) * (q.x - o.x);
        };
        const float s0 = side(t[0], t[1], p), s1 = side(t[1], t[2], p), s2 = side(t[2], t[0], p);
        return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    };
    int wrong = 0;
    for (int i = 0; i < 61; ++i)
        for (int j = 0; j < 47; ++j) {
            // Off every edge and corner of the shapes: steps that share no multiple with them.
            const Vec2 p{-1.97f + i * 0.0651f, 0.023f + j * 0.0637f};
            const bool inHole = std::fabs(p.x) + std::fabs(p.y - 1.5f) < 0.6f;
            int covers = 0;
            for (const auto& t : face)
                covers += inside(t, p) ? 1 : 0;
            if (covers != (inHole ? 0 : 1)) {
                ++wrong;
                ADD_FAILURE() << p.x << ", " << p.y << " is under " << covers << " triangles";
            }
        }
    EXPECT_EQ(wrong, 0);
    int acrossTheHole = 0;
    for (const auto& t : face) {
        const float lo = std::min({t[0].x, t[1].x, t[2].x}),
                    hi = std::max({t[0].x, t[1].x, t[2].x});
        const float bottom = std::min({t[0].y, t[1].y, t[2].y});
        const float top = std::max({t[0].y, t[1].y, t[2].y});
        if (lo < 0 && hi > 0 && bottom < 1.5f && top > 1.5f) ++acrossTheHole;
    }
    EXPECT_EQ(acrossTheHole, 0);
}

// The hole's outline reads against whatever shows through it: the inside of the hole (and the
// panel's sides) has its own, darker shade; the bevel round the face a lighter one; face and
// back show the wall's colour as it is. Told apart by the way each face turns.
TEST(WallMeshTest, TheRimAndTheBevelHaveShadesOfTheirOwn) {
    const std::vector<Region> solid = Subtract({Rect(-2, 0, 2, 3)}, {Rect(-0.5f, 0, 0.5f, 1.8f)});
    const WallMeshes m = BuildWallMeshes(solid, 0.25f, 0.015f);
    const Mesh& r = *m.render;
    ASSERT_EQ(r.colors.size(), r.vertices.size());
    int face = 0, rim = 0, bevel = 0;
    for (size_t i = 0; i < r.vertices.size(); ++i) {
        const float nz = std::fabs(r.normals[i].z);
        if (nz > 0.999f) {
            ++face;
            EXPECT_EQ(r.colors[i], kWallFaceShade) << i;
        } else if (nz < 1e-4f) {
            ++rim;
            EXPECT_EQ(r.colors[i], kWallRimShade) << i;
        } else {
            ++bevel;
            EXPECT_EQ(r.colors[i], kWallBevelShade) << i;
        }
    }
    // 8 outline corners: a quad of 4 corners each per edge, on the rim and on the bevel.
    EXPECT_EQ(rim, 8 * 4);
    EXPECT_EQ(bevel, 8 * 4);
    EXPECT_EQ(face, 2 * 8);
    EXPECT_EQ(kWallFaceShade, (Color{1, 1, 1, 1}));
    EXPECT_EQ(kWallRimShade, (Color{0.42f, 0.36f, 0.34f, 1}));
    EXPECT_EQ(kWallBevelShade, (Color{1.15f, 1.1f, 1.0f, 1}));
}

class WallHoleGeneratorTest : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* holder = engine.CreatePrototype("Rig");
    GameObject* player = BuildPlayer(engine, &holder->transform());
    WallHoleGenerator generator{FindSilhouetteRig(player), StandInPose};
};

TEST_F(WallHoleGeneratorTest, TheHoleIsTheBodyGrownByTheMargin) {
    const WallShape shape = generator.Generate(PlayerMode::Simple_flip, 0.5f);
    ASSERT_FALSE(shape.hole.empty());
    ASSERT_FALSE(shape.solid.empty());
    // Chest and head are open, the top corners of the panel solid, and the arms at 0.5 are
    // held out to the sides (82 degrees), so a hand's reach to the side is open too.
    EXPECT_TRUE(InHole(shape, {0, 1.4f}));
    EXPECT_TRUE(InHole(shape, {0, 1.7f}));
    EXPECT_TRUE(InHole(shape, {-0.65f, 1.3f}));
    EXPECT_FALSE(InHole(shape, {-1.8f, 3}));
    EXPECT_FALSE(InHole(shape, {0, 2.2f})) << "well above the head";
    EXPECT_FALSE(InHole(shape, {-0.5f, 0.6f})) << "beside the legs";
}

TEST_F(WallHoleGeneratorTest, SameInputSameOutline) {
    const WallShape a = generator.Generate(PlayerMode::Wave, 0.3f);
    generator.Generate(PlayerMode::Squat, 0.9f);
    const WallShape b = generator.Generate(PlayerMode::Wave, 0.3f);
    ASSERT_EQ(a.hole.size(), b.hole.size());
    for (size_t i = 0; i < a.hole.size(); ++i)
        EXPECT_EQ(a.hole[i], b.hole[i]);
}

// Parts are cut by what they cover seen along +z, whatever their shape: a closed convex part as
// the hull of its corners, any other part triangle by triangle, both ways round.
TEST(WallHoleParts, EachPartCutsWhatItCoversSeenFromTheWall) {
    struct Case {
        const char* name;
        MeshRef mesh;
        std::vector<Vec2> open, solid;  // points in the hole, and points left in the wall
    };
    // A flat square whose triangles run clockwise seen from the wall: an open part, one side.
    auto away = std::make_shared<Mesh>();
    away->vertices = {{-0.2f, 1, 0}, {0.2f, 1, 0}, {0.2f, 1.4f, 0}, {-0.2f, 1.4f, 0}};
    away->indices = {0, 2, 1, 0, 3, 2};
    // An L of two boxes in one closed mesh: its hull would close the notch.
    MeshRef ell = MakeBoxMesh({-0.4f, 0.5f, -0.1f}, {-0.2f, 1.5f, 0.1f});
    {
        MeshRef foot = MakeBoxMesh({-0.2f, 0.5f, -0.1f}, {0.4f, 0.7f, 0.1f});
        const auto base = static_cast<uint32_t>(ell->vertices.size());
        ell->vertices.insert(ell->vertices.end(), foot->vertices.begin(), foot->vertices.end());
        for (uint32_t i : foot->indices)
            ell->indices.push_back(base + i);
    }
    const Case cases[] = {
        {"a box",
         MakeBoxMesh({-0.3f, 0.4f, -0.1f}, {0.3f, 1.2f, 0.1f}),
         {{0, 0.8f}, {0.31f, 1.21f}},
         {{0.4f, 0.8f}, {0, 1.3f}}},
        {"a square turned away", away, {{0, 1.2f}, {0.21f, 1.41f}}, {{0, 1.5f}, {0.3f, 1.2f}}},
        {"an L", ell, {{-0.3f, 1.4f}, {0.3f, 0.6f}}, {{0.1f, 0.9f}, {0.2f, 0.8f}}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* player = engine.CreatePrototype("Player");
        GameObject* character = engine.CreateGameObject("Character", &player->transform());
        engine.CreateGameObject("Part", &character->transform())
            ->AddComponent<MeshRenderer>(c.mesh, nullptr);
        WallHoleGenerator generator({player, {character}}, [](auto&&...) {});
        const WallShape shape = generator.Generate(PlayerMode::Simple_flip, 0.5f);
        for (Vec2 p : c.open)
            EXPECT_TRUE(InHole(shape, p)) << c.name << " at " << p.x << ", " << p.y;
        for (Vec2 p : c.solid)
            EXPECT_FALSE(InHole(shape, p)) << c.name << " at " << p.x << ", " << p.y;
    }
}

// A part inside another fixed to it (a bone under its clothing) is covered by it; once the
// pose moves the other off, it cuts its own hole again.
TEST(WallHoleParts, APartUnderAnotherCutsItsOwnHoleOnceThePoseMovesTheOtherOff) {
    Engine engine;
    GameObject* player = engine.CreatePrototype("Player");
    GameObject* character = engine.CreateGameObject("Character", &player->transform());
    GameObject* bone = engine.CreateGameObject("Bone", &character->transform());
    bone->AddComponent<MeshRenderer>(MakeBoxMesh({-0.1f, 1, -0.1f}, {0.1f, 1.2f, 0.1f}), nullptr);
    GameObject* cover = engine.CreateGameObject("Cover", &bone->transform());
    cover->AddComponent<MeshRenderer>(MakeBoxMesh({-0.15f, 0.95f, -0.15f}, {0.15f, 1.25f, 0.15f}),
                                      nullptr);
    WallHoleGenerator generator(
        {player, {character}}, [cover](const SilhouetteRig&, PlayerMode, float s) {
            cover->transform().SetLocalPosition({s > 0.5f ? 1.0f : 0.0f, 0, 0});
        });
    const WallShape dressed = generator.Generate(PlayerMode::Simple_flip, 0.2f);
    EXPECT_TRUE(InHole(dressed, {0.14f, 1.1f}));
    EXPECT_FALSE(InHole(dressed, {0.3f, 1.1f}));
    EXPECT_FALSE(InHole(dressed, {1, 1.1f}));
    const WallShape apart = generator.Generate(PlayerMode::Simple_flip, 0.9f);
    EXPECT_TRUE(InHole(apart, {0.05f, 1.1f})) << "the bone's own hole";
    EXPECT_FALSE(InHole(apart, {0.3f, 1.1f}));
    EXPECT_TRUE(InHole(apart, {1, 1.1f}));
}

TEST_F(WallHoleGeneratorTest, TheTwoCharacterMoveCutsBothBodies) {
    const Vec2 secondChest{kCharacterSpacing, 1.35f};
    EXPECT_TRUE(InHole(generator.Generate(PlayerMode::Double_hand_stand, 0.5f), secondChest));
    // Alone, with the arms down, nothing of the character reaches there.
    EXPECT_FALSE(InHole(generator.Generate(PlayerMode::Simple_flip, 0.1f), secondChest));
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// POSEPASS_WALL_IMAGES=<folder> writes pictures of a few walls there, to look at.
TEST_F(WallHoleGeneratorTest, PicturesOfWalls) {
    const char* dir = std::getenv("POSEPASS_WALL_IMAGES");
    if (!dir) GTEST_SKIP() << "set POSEPASS_WALL_IMAGES to a folder to get the pictures";
    const SilhouetteRig rig = FindSilhouetteRig(player);
    for (auto [mode, v] : {std::pair{PlayerMode::Simple_flip, 0.1f},
                           {PlayerMode::Simple_flip, 0.7f},
                           {PlayerMode::Simple_Big_gab, 0.5f},
                           {PlayerMode::Simple_Pose, 0.9f},
                           {PlayerMode::Double_hand_stand, 0.5f},
                           {PlayerMode::Squat, 0.3f}}) {
        const WallShape shape = generator.Generate(mode, v);
        const WallMeshes meshes = BuildWallMeshes(shape.solid, 0.25f, kWallBevel);
        StandInPose(rig, mode, v);
        std::vector<Vec2> markers;
        for (Transform* t : RayOrigins(rig, mode))
            markers.push_back({t->position().x, t->position().y});
        const std::string path = std::string(dir) + "/" + WallTemplateName(mode, 1) + "_" +
                                 std::to_string(static_cast<int>(v * 100)) + ".png";
        EXPECT_TRUE(WriteWallImage(path, shape, meshes, &generator.grid(), markers)) << path;
        if (mode == PlayerMode::Simple_Pose) {  // a closer look at the edge, without the cells
            EXPECT_TRUE(WriteWallImage(std::string(dir) + "/close_up.png", shape, meshes, nullptr,
                                       markers, {}, 300));
        }
    }
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// On real outlines (both the catalogue's and moving limbs'), the collider's face and back cover
// exactly the solid part, face turned to the player, and its sides run all along the outline.
TEST(WallMeshTest, EveryWallFaceCoversItsSolidPartExactly) {
    Engine engine;
    for (const PoseFunction& pose : {PoseFunction(PoseWithAnimators), PoseFunction(StandInPose)})
        for (const WallTemplateShape& t : GenerateWallShapes(engine, pose)) {
            const std::string name = WallTemplateName(t.mode, t.variant);
            double solid = 0;
            for (const Region& r : t.shape.solid) {
                solid += std::fabs(SignedArea(r.outer));
                for (const Outline& h : r.holes)
                    solid -= std::fabs(SignedArea(h));
            }
            const SlabCover c = CoverOf(*t.meshes.collider, WallSize{}.thickness);
            EXPECT_NEAR(c.face, solid, 1e-3 * solid) << name;
            EXPECT_NEAR(c.back, solid, 1e-3 * solid) << name;
            EXPECT_NEAR(c.sides, Perimeter(t.shape.solid), 1e-3) << name;
            EXPECT_FALSE(c.faceTurnedAway) << name;
        }
}

}  // namespace
}  // namespace pp
