/*
 * Fills a level with gem paths and scrolls them. Awake subscribes to the stencil handler's spawn
 * event; when it fires, SpawnGemPaths either lays a hand-made level's rows or draws a path by
 * chance for each wall and then tries a reward pickup. Paths and pickup become children of this
 * object, so moving its one transform in FixedUpdate carries them all, and ClearGems finds what to
 * destroy by walking the children.
 */
#include "gameplay/GemContainer.h"

#include <vector>

#include "core/Hub.h"
#include "core/SingleInstance.h"
#include "gameplay/StencilHandler.h"
#include "obstacles/GemPath.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"

namespace pp {

void GemContainer::Awake() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!handler) {
        Log::Error("GemContainer: no StencilHandler in the scene; the level gets no gems");
        return;
    }
    handler->OnStencilsSpawned.Add(this, [this] { SpawnGemPaths(); });
}

// The lookup is repeated whenever the handle is empty, so a level that was not there yet is found
// on a later call.
ILevel* GemContainer::GetLevel() {
    if (!level_) level_ = ILevel::Instance();
    return level_.Get();
}

void GemContainer::FixedUpdate() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm || !lm->IsLevelStarted()) return;
    ILevel* level = GetLevel();
    if (!level) return;
    // Speed is in units per second: at speed 10 and a step of 0.02 s the container moves 0.2.
    transform().Translate(Vec3{0, 0, -1} * (Time::fixedDeltaTime() * level->Speed()));
}

void GemContainer::SpawnGemPaths() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    if (!handler) return;
    ILevel* level = GetLevel();
    if (level && !level->gemRows.empty()) {
        // A hand-made level lays its own rows, wall by wall, and draws nothing.
        size_t k = 0;
        // The row index advances for null walls too, so rows stay matched to wall positions: with
        // the second of three walls gone, the third still gets row 2. Walls beyond the last row
        // get nothing.
        for (const GameObject* wall : handler->Stencils()) {
            if (wall && k < level->gemRows.size()) SpawnPresetGemPath(*wall, level->gemRows[k]);
            ++k;
        }
        return;
    }
    for (const GameObject* wall : handler->Stencils())
        if (wall) SpawnGemPath(*wall);
    SpawnRewardPickup();
}

void GemContainer::SpawnRewardPickup() {
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();
    ILevel* level = GetLevel();
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    // The spacing check also guards the modulo below against dividing by zero.
    if (!rewardPickup || rewardPickupLevelsApart <= 0 || !handler || !level || !lm) return;
    if (level->isDemo || level->isBonusLevel || level->playingEndLevel) return;
    // With a spacing of 5, CurrentLevel() values 4, 9 and 14 get a pickup.
    if ((lm->CurrentLevel() + 1) % rewardPickupLevelsApart != 0) return;
    std::vector<const GameObject*> walls;
    for (const GameObject* wall : handler->Stencils())
        if (wall) walls.push_back(wall);
    if (walls.empty()) return;
    // Five walls give index 2, and so do four, the later of the two middle ones.
    const GameObject& wall = *walls[walls.size() / 2];
    GameObject* pickup = gameObject()->engine().Instantiate(*rewardPickup, &transform());
    pickup->transform().SetPosition(
        {0, kPickupHeight, wall.transform().position().z - kPickupAheadOfWall});
}

void GemContainer::SpawnPresetGemPath(const GameObject& stencil, const PresetGemRow& row) {
    if (row.path.empty() || row.gems <= 0) return;
    IGameManager* gm = Hub();
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    const GameObject* prototype = gems ? gems->FindGemPath(row.path) : nullptr;
    if (!prototype) {
        Log::Error("GemContainer: the level's gem row '{}' names no gem path template", row.path);
        return;
    }
    PlacePath(*prototype, row.gems, stencil);
}

void GemContainer::SpawnGemPath(const GameObject& stencil) {
    ILevel* level = GetLevel();
    if (!level) {
        Log::Error("GemContainer.SpawnGemPath: no Level in the scene");
        return;
    }
    if (level->playingEndLevel) return;
    // A higher gemProbability lets more walls through; each wall draws separately.
    if (Random::Value() > level->gemProbability) return;
    IGameManager* gm = Hub();
    GemsManager* gems = gm ? gm->GemsManager() : nullptr;
    const GameObject* prototype = gems ? gems->GetRandomGemPath() : nullptr;
    if (!prototype) return;  // nothing to draw from: this level has no gems
    PlacePath(*prototype, Random::Range(level->minGemAmount, level->maxGemAmount), stencil);
}

void GemContainer::PlacePath(const GameObject& prototype, int amount, const GameObject& stencil) {
    // The amount is written to the copy inside the callback, which leaves the shared template
    // untouched.
    GameObject* path =
        gameObject()->engine().Instantiate(prototype, &transform(), [amount](GameObject& copy) {
            if (auto* row = copy.GetComponent<GemPath>()) {
                row->amount = amount;
                row->ShowGemsBeforeWaking();
            }
        });
    auto* gemPath = path->GetComponent<GemPath>();
    if (!gemPath) {
        Log::Error("GemContainer: gem path template '{}' has no GemPath", prototype.name());
        gameObject()->engine().Destroy(path);
        return;
    }
    gemPath->ShowGems();
    Vec3 p = path->transform().position();
    // Only z is replaced, in world space, so the distance the container has already scrolled does
    // not matter. A wall at z 40 puts its path at 32.9.
    p.z = stencil.transform().position().z - kPathAheadOfWall;
    path->transform().SetPosition(p);
}

void GemContainer::ClearGems() {
    Engine& engine = gameObject()->engine();
    for (Transform* child : transform().children())
        engine.Destroy(child->gameObject());
}

}  // namespace pp
