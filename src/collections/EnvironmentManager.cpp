#include "collections/EnvironmentManager.h"

#include <algorithm>

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "services/ABTestManager.h"

namespace pp {

namespace {
// From this level index on, once Gym is unlocked, the environment is drawn per level.
constexpr int kRandomEnvironmentFromLevel = 18;
// Home, Forest, Beach, Gym: Bonus is never drawn.
constexpr int kRandomEnvironmentCount = 4;
}  // namespace

bool EnvironmentManager::HasRecord(int value) const {
    if (value < 0 || value >= kEnvironmentCount) return false;
    if (!environments) return true;  // no table to check against: the enumeration decides
    const auto& all = environments->environments;
    return std::any_of(all.begin(), all.end(), [value](const EnvironmentInfo& info) {
        return static_cast<int>(info.environment) == value;
    });
}

Environment EnvironmentManager::CurrentEnvironment() const {
    const int stored = Saved::Get(SaveKeys::CurrentEnvironment);
    if (HasRecord(stored)) return static_cast<Environment>(stored);
    // A save from a build with more places, or an edited one: a level needs walls and a decor.
    Log::Warning("Stored environment {} has no record: playing {}", stored,
                 EnvironmentName(Environment::Home));
    return Environment::Home;
}

void EnvironmentManager::SetCurrentEnvironment(Environment environment) {
    Saved::Set(SaveKeys::CurrentEnvironment, static_cast<int>(environment));
}

void EnvironmentManager::LoadCurrentEnvironment() {
    if (forceEnvironment) SetCurrentEnvironment(environmentToForce);
    ClearEnvironmentParent();
    EnvironmentInfo info;
    if (ABTestManager::remoteAb.NewEnvironments) {
        IGameManager* gm = Hub();
        const int level = gm && gm->LevelManager() ? gm->LevelManager()->CurrentLevel() : 0;
        if (level >= kRandomEnvironmentFromLevel && EnvironmentIsUnlocked(Environment::Gym)) {
            Random::InitState(level);
            SetCurrentEnvironment(
                static_cast<Environment>(Random::Range(0, kRandomEnvironmentCount)));
        }
        info = GetEnvironmentInfo(CurrentEnvironment());
    } else {
        SetCurrentEnvironment(Environment::Home);
        info = GetEnvironmentInfo(Environment::Home);
    }
    InstantiateEnvironment(info);
}

void EnvironmentManager::LoadEnvironment(Environment environment) {
    ClearEnvironmentParent();
    InstantiateEnvironment(GetEnvironmentInfo(environment));
}

void EnvironmentManager::ClearEnvironmentParent() {
    currentDecor_ = {};
    if (!environmentParent) return;
    // Detached as well as destroyed, so the new decor is the only child from now on and not
    // only once the frame ends.
    const std::vector<Transform*> children = environmentParent->children();
    for (Transform* child : children) {
        child->SetParent(nullptr, false);
        Destroy(child->gameObject());
    }
}

void EnvironmentManager::InstantiateEnvironment(const EnvironmentInfo& info) {
    if (info.environmentPrefab) {
        GameObject* decor = Instantiate(*info.environmentPrefab, environmentParent);
        currentDecor_ = decor->id();
    }
    RenderSettingsState& rs = RenderSettings::Get();
    if (info.customFog) {
        rs.fog = info.fogParameters.visible;
        rs.fogColor = info.fogParameters.color;
        rs.fogMode = info.fogParameters.fogMode;
    }
    // Its own material: the level's scene changes have already given it its colour for the
    // level, which this one replaces.
    if (info.customFloor && floor) floor->material().SetColor(info.floorColor);
    if (info.customLight) {
        rs.sunColor = info.light.sunColor;
        rs.sunIntensity = info.light.sunIntensity;
        rs.ambient = info.light.ambient;
        rs.fogDensity = info.light.fogDensity;
    }
    // Without a custom sky the camera clears to its background colour: no sky of a previous
    // environment stays.
    rs.sky = info.customSkybox;
    if (info.customSkybox) {
        rs.skyTop = info.skybox.top;
        rs.skyBottom = info.skybox.bottom;
    }
}

GameObject* EnvironmentManager::currentDecor() const {
    return static_cast<GameObject*>(Object::Find(currentDecor_));
}

EnvironmentInfo EnvironmentManager::GetEnvironmentInfo(Environment environment) const {
    if (!environments) {
        EnvironmentInfo empty;
        empty.environment = environment;
        return empty;
    }
    return environments->GetEnvironment(environment);
}

std::vector<EnvironmentInfo> EnvironmentManager::UnLockableEnvironments() const {
    return environments ? environments->UnLockableEnvironments() : std::vector<EnvironmentInfo>{};
}

std::vector<Environment> EnvironmentManager::UnlockedEnvironmnts() const {
    std::vector<Environment> out;
    for (int i = 0; i < kEnvironmentCount; ++i) {
        const auto e = static_cast<Environment>(i);
        if (EnvironmentIsUnlocked(e)) out.push_back(e);
    }
    return out;
}

bool EnvironmentManager::EnvironmentIsUnlocked(Environment environment) const {
    return Saved::Get(SaveKeys::EnvironmentUnlocked, EnvironmentName(environment)) == 1;
}

void EnvironmentManager::UnlockEnvironment(Environment environment, bool unlocked) {
    SetCurrentEnvironment(environment);
    Saved::Set(SaveKeys::EnvironmentUnlocked, EnvironmentName(environment), unlocked ? 1 : 0);
}

int EnvironmentManager::GetEnvironmentTilesAmount(Environment environment) const {
    return Saved::Get(SaveKeys::EnvironmentTiles, EnvironmentName(environment));
}

void EnvironmentManager::IncrementEnvironmentTilesAmount(Environment environment, int amount) {
    const int tiles = GetEnvironmentTilesAmount(environment) + amount;
    Saved::Set(SaveKeys::EnvironmentTiles, EnvironmentName(environment),
               std::min(tiles, kMaxTiles));
}

Environment EnvironmentManager::GetCurrentEnvironmentBeingUnlocked() const {
    const int stored = Saved::Get(SaveKeys::EnvironmentBeingUnlocked);
    if (HasRecord(stored) &&
        (!environments || GetEnvironmentInfo(static_cast<Environment>(stored)).unlockable))
        return static_cast<Environment>(stored);
    // Tiles must go to a place the chest can finish: the first unlockable one still locked.
    auto fallback = static_cast<Environment>(SaveKeys::EnvironmentBeingUnlocked.defaultValue);
    for (const EnvironmentInfo& info : UnLockableEnvironments()) {
        if (EnvironmentIsUnlocked(info.environment)) continue;
        fallback = info.environment;
        break;
    }
    Log::Warning("Stored environment being unlocked {} is not unlockable: collecting {}", stored,
                 EnvironmentName(fallback));
    return fallback;
}

void EnvironmentManager::SetCurrentEnvironmentBeingUnlocked(Environment environment) {
    Saved::Set(SaveKeys::EnvironmentBeingUnlocked, static_cast<int>(environment));
}

}  // namespace pp
