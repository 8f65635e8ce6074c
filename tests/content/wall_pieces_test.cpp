// The loose pieces of a wall: cut from its solid part on a grid, made only when a wall of that
// shape is first smashed, held kinematic in the wall's place until fever blows them away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/CharacterRig.h"
#include "content/WallPieceCutter.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/WallPieces.h"
#include "obstacles/CrashableObstacle.h"
#include "obstacles/HittableObstacle.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "scoring/FeverManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

Outline Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void ExpectBox(const WallPiece& piece, Vec3 center, Vec3 size) {
    EXPECT_NEAR(piece.center.x, center.x, 1e-4f);
    EXPECT_NEAR(piece.center.y, center.y, 1e-4f);
    EXPECT_NEAR(piece.center.z, center.z, 1e-4f);
    EXPECT_NEAR(piece.size.x, size.x, 1e-4f);
    EXPECT_NEAR(piece.size.y, size.y, 1e-4f);
    EXPECT_NEAR(piece.size.z, size.z, 1e-4f);
}

const WallSize kSize;  // 4 × 3.2, 0.25 thick
const WallTrimBox kTrim{{-2.05f, 3.2f, -0.05f}, {2.05f, 3.32f, 0.3f}};
constexpr float kRow = 3.2f / 3;

// A panel with a hole over the whole top-right cell and one over the left half of the cell
// in the second column of the middle row.
std::vector<Region> TwoHoles() {
    return Subtract({Rect(-2, 0, 2, 3.2f)},
                    {Rect(1, 2 * kRow, 2, 3.2f), Rect(-1, kRow, -0.5f, 2 * kRow)});
}

TEST(WallPieces, ThePanelIsCutOnAGridAroundTheHoleAndTheCopingInLengths) {
    const std::vector<WallPiece> pieces = CutWallPieces(TwoHoles(), kSize, 0.008f, kTrim);
    // Twelve cells less the one the hole takes whole, then four lengths of coping.
    ASSERT_EQ(pieces.size(), 15u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(pieces[i].from, "Body");
        ASSERT_NE(pieces[i].mesh, nullptr);
        EXPECT_FALSE(pieces[i].mesh->indices.empty());
    }
    // Row by row from the floor, column by column from the left.
    ExpectBox(pieces[0], {-1.5f, kRow / 2, 0.125f}, {1, kRow, 0.25f});
    ExpectBox(pieces[3], {1.5f, kRow / 2, 0.125f}, {1, kRow, 0.25f});
    ExpectBox(pieces[5], {-0.25f, 1.5f * kRow, 0.125f}, {0.5f, kRow, 0.25f});  // half a hole
    ExpectBox(pieces[10], {0.5f, 2.5f * kRow, 0.125f}, {1, kRow, 0.25f});      // last before it
    for (size_t i = 11; i < 15; ++i)
        EXPECT_EQ(pieces[i].from, "Trim");
    ExpectBox(pieces[11], {-1.5375f, 3.26f, 0.125f}, {1.025f, 0.12f, 0.35f});
    ExpectBox(pieces[14], {1.5375f, 3.26f, 0.125f}, {1.025f, 0.12f, 0.35f});
    // Each mesh lies around its piece's centre, inside its box.
    for (const WallPiece& piece : pieces)
        for (const Vec3& v : piece.mesh->vertices) {
            EXPECT_LE(std::fabs(v.x), piece.size.x * 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(v.y), piece.size.y * 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(v.z), piece.size.z * 0.5f + 1e-4f);
        }
}

TEST(WallPieces, TheRecipeCutsOnceOnFirstDemand) {
    auto source = LazyWallPieces(TwoHoles(), kSize, 0.008f, kTrim);
    EXPECT_FALSE(source->cut());
    const std::vector<WallPiece>& first = source->Pieces();
    EXPECT_TRUE(source->cut());
    EXPECT_EQ(first.size(), 15u);
    EXPECT_EQ(&source->Pieces(), &first);
    EXPECT_EQ(source->Pieces()[0].mesh, first[0].mesh) << "the same meshes, not a new cut";
}

TEST(WallPieces, PiecesCutAheadAreHandedOutAsTheyAre) {
    std::vector<WallPiece> cut = CutWallPieces(TwoHoles(), kSize, 0.008f, kTrim);
    const MeshRef firstMesh = cut[0].mesh;
    auto source = ReadyWallPieces(std::move(cut));
    EXPECT_TRUE(source->cut());
    ASSERT_EQ(source->Pieces().size(), 15u);
    EXPECT_EQ(source->Pieces()[0].mesh, firstMesh);
}

std::vector<GameObject*> PiecesUnder(GameObject* root) {
    std::vector<GameObject*> out;
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true))
        if (body->gameObject()->name() == "Piece") out.push_back(body->gameObject());
    return out;
}

TEST(WallPieces, ALaidOutLevelHasNoPiecesUntilAWallBreaks) {
    Prefs::Install(PrefsStore::OpenInMemory());
    GameScene scene;
    Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
    scene.Load();
    scene.RunFrames(1);
    StencilHandler* handler = scene.stencilHandler();
    for (GameObject* wall : handler->Stencils()) {
        EXPECT_TRUE(PiecesUnder(wall).empty()) << wall->name();
        ASSERT_NE(wall->GetComponent<WallPieces>(), nullptr);
        EXPECT_NE(wall->GetComponent<WallPieces>()->source, nullptr);
    }

    GameObject* wall = handler->FrontStencil();
    auto* pieces = wall->GetComponent<WallPieces>();
    const size_t recipe = pieces->source->Pieces().size();
    EXPECT_EQ(pieces->Break(), static_cast<int>(recipe));
    EXPECT_TRUE(pieces->broken());
    EXPECT_EQ(pieces->Break(), 0) << "once";
    scene.RunFrames(1);

    // In the shown group, in place of its body and coping, held still where the wall stands.
    Transform* shown = nullptr;
    for (const ObstacleGroup& g : wall->GetComponent<Stencil>()->obstacleGroups)
        if (g.parent && g.parent->gameObject()->activeSelf()) shown = g.parent;
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->Find("Body")->gameObject()->activeSelf());
    EXPECT_FALSE(shown->Find("Trim")->gameObject()->activeSelf());
    const MaterialRef body =
        shown->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
    const MaterialRef trim =
        shown->Find("Trim")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
    const std::vector<GameObject*> made = PiecesUnder(wall);
    ASSERT_EQ(made.size(), recipe);
    for (size_t i = 0; i < made.size(); ++i) {
        const WallPiece& piece = pieces->source->Pieces()[i];
        GameObject* go = made[i];
        EXPECT_EQ(go->transform().parent(), shown);
        EXPECT_EQ(go->layer(), kDebrisLayer);
        auto* rb = go->GetComponent<Rigidbody>();
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_TRUE(rb->isInWorld());
        auto* box = go->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(go->transform().localPosition(), piece.center);
        EXPECT_EQ(box->center, Vec3{});
        EXPECT_EQ(box->size, piece.size);
        auto* renderer = go->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->mesh(), piece.mesh);
        EXPECT_EQ(renderer->sharedMaterial(), piece.from == "Trim" ? trim : body);
    }
    // They fly through one another, never through the walls, the ground or the character, and
    // the rays never meet them.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kDebrisLayer, kDebrisLayer));
    for (int layer : {0, kWallsLayer, kStencilLayer, kCharacterLayer})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kDebrisLayer, layer)) << layer;
    EXPECT_EQ(SingleInstance<Player>::Get()->HitRaysLayerMask() & (1u << kDebrisLayer), 0u);
    // The solid wall gives way to its pieces.
    EXPECT_FALSE(wall->GetComponent<MeshCollider>()->isInWorld());
    // Other walls stay whole.
    EXPECT_TRUE(PiecesUnder(handler->Stencils()[1]).empty());
}

TEST(WallPieces, FeverSmashesAWallIntoPiecesThatFlyOffAndGoWithIt) {
    auto* audio = Audio::Install<NullAudioDevice>();
    Prefs::Install(PrefsStore::OpenInMemory());
    // The first wall a few metres off, so the smash comes within the fever.
    GameScene scene{[](GameManager&) {
        SingleInstance<StencilHandler>::Get()->transform().SetPosition({0, 0, 8});
    }};
    Prefs::SetInt("KEY_CURRENT_LEVEL", 1);
    scene.LoadAndStart();
    StencilHandler* handler = scene.stencilHandler();
    GameObject* wall = handler->FrontStencil();
    const size_t recipe = wall->GetComponent<WallPieces>()->source->Pieces().size();
    Handle<GameObject> wallHandle(wall);
    // The wall's own pieces only: what stands in front of it breaks apart in its own way (and
    // its bits may knock a piece about).
    for (CrashableObstacle* o : wall->GetComponentsInChildren<CrashableObstacle>(true))
        scene.engine().Destroy(o->gameObject());
    for (HittableObstacle* o : wall->GetComponentsInChildren<HittableObstacle>(true))
        scene.engine().Destroy(o->gameObject());
    scene.hub().FeverManager()->activateFever = true;
    for (int i = 0; i < 600 && handler->totalStencilsPassed == 0; ++i)
        scene.RunFrames(1);
    ASSERT_EQ(handler->totalStencilsPassed, 1);
    int explosions = 0;
    for (const NullAudioDevice::Played& played : audio->played())
        explosions += played.clipName.rfind("onStencilExplode_", 0) == 0;
    EXPECT_EQ(explosions, 1);

    // Set free: out of the wall, whose passed remains are hidden on their own schedule.
    std::vector<Rigidbody*> freed;
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>())
        if (body->gameObject()->name() == "Piece") freed.push_back(body);
    ASSERT_EQ(freed.size(), recipe);
    std::vector<Vec3> start;
    for (Rigidbody* body : freed) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(body->transform().parent(), nullptr);
        start.push_back(body->transform().position());
    }
    scene.RunFrames(10);
    for (size_t i = 0; i < freed.size(); ++i) {
        EXPECT_GT((freed[i]->transform().position() - start[i]).Length(), 0.3f) << "piece " << i;
        // Blown away from the character, who stands nearer than the wall did.
        EXPECT_GT(freed[i]->transform().position().z, start[i].z) << "piece " << i;
    }
    std::vector<Handle<GameObject>> held;
    for (Rigidbody* body : freed)
        held.emplace_back(body->gameObject());
    scene.RunFrames(300);
    EXPECT_EQ(wallHandle.Get(), nullptr);
    for (const Handle<GameObject>& h : held)
        EXPECT_EQ(h.Get(), nullptr) << "the pieces go with their wall";
    Audio::Install<NullAudioDevice>();
}

}  // namespace
}  // namespace pp
