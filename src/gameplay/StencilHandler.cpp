#include "gameplay/StencilHandler.h"

#include "core/Hub.h"
#include "core/LevelRules.h"
#include "core/SingleInstance.h"
#include "gameplay/CharacterProjection.h"
#include "gameplay/DebrisCulling.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Outline2D.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/SlowMotion.h"
#include "gameplay/SlowMotionZone.h"
#include "gameplay/SpriteToMesh.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilManager.h"
#include "gameplay/StencilPassedConfettiesStrategy.h"
#include "gameplay/StencilPassedGlowStrategy.h"
#include "gameplay/WallLayer.h"
#include "gameplay/WallPieces.h"
#include "obstacles/ICollided.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "rewards/ChestProp.h"
#include "scoring/FeverManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/AnalyticsManager.h"
#include "services/HapticsManager.h"
#include "services/SoundManager.h"

namespace pp {

void StencilHandler::Awake() {
    live_.transform = &transform();
    initialPosition = live_.transform->position();
    // A clone of a running handler starts its own run.
    chestProp = nullptr;
    hasWon = false;
    obstaclesPassedWithFever = 0;
    totalStencilsPassed = 0;
    obstaclePassedCount = 0;
    hittableCollidedCount = 0;
    StencilPassedStrategy();
}

IStencilPassedStrategy* StencilHandler::StencilPassedStrategy() {
    const bool glow = ABTestManager::remoteAb.Glow;
    if (live_.stencilPassedStrategy && glow == live_.glowChosen) return live_.stencilPassedStrategy;
    live_.glowChosen = glow;
    if (glow) {
        auto* component = GetComponent<StencilPassedGlowStrategy>();
        live_.stencilPassedStrategy =
            component ? component : gameObject()->AddComponent<StencilPassedGlowStrategy>();
    } else {
        if (!live_.confettiStrategy)
            live_.confettiStrategy = std::make_shared<StencilPassedConfettiesStrategy>();
        live_.stencilPassedStrategy = live_.confettiStrategy.get();
    }
    return live_.stencilPassedStrategy;
}

ILevel* StencilHandler::GetLevel() {
    if (!live_.level) live_.level = ILevel::Instance();
    return live_.level.Get();
}

bool StencilHandler::FeverActive() {
    IGameManager* gm = Hub();
    return gm && gm->FeverManager() && gm->FeverManager()->feverActivated;
}

float StencilHandler::JudgingLine() {
    return FeverActive() ? failOffset + 1 : failOffset;
}

ChestProp* StencilHandler::Chest() const {
    return chestProp ? chestProp->GetComponent<ChestProp>() : nullptr;
}

void StencilHandler::SetFailOffset(bool doubleActors) {
    failOffset = doubleActors ? doubleActorFailOffset : singleActorFailOffset;
}

void StencilHandler::Prepare() {
    if (staticCharacterProjection) staticCharacterProjection->gameObject()->SetActive(false);
    if (characterProjection) characterProjection->gameObject()->SetActive(true);

    ILevel* level = GetLevel();
    if (!level) {
        Log::Error("StencilHandler.Prepare: no Level in the scene");
        return;
    }
    if (level->stencils.empty()) return;

    if (!live_.transform) live_.transform = &transform();
    live_.transform->SetPosition(initialPosition);

    IGameManager* gm = Hub();
    // Walls handed over without their move's holes would have no collider.
    if (gm && gm->StencilManager()) gm->StencilManager()->PrepareWalls(level->stencils);

    Engine& engine = gameObject()->engine();
    const float gap = stencilsGap * level->defaultGapMultiply;
    float z = 0;
    std::vector<GameObject*> placed(level->stencils.size(), nullptr);  // by place in the list
    for (size_t i = 0; i < level->stencils.size(); ++i) {
        Stencil* stencilTemplate = level->stencils[i];
        if (!stencilTemplate) {
            // Instantiating nothing would crash; the rest of the row is still playable.
            Log::Error("StencilHandler.Prepare: wall {} of the level is missing; skipped", i);
            continue;
        }
        GameObject* wall = engine.Instantiate(*stencilTemplate->gameObject(), live_.transform);
        wall->transform().SetLocalPositionAndRotation({0, 0, z}, Quat::Identity());
        SetWallLayer(*wall, kWallsLayer);
        live_.stencils.push_back(wall);
        placed[i] = wall;
        z += gap;
    }
    if (live_.stencils.empty()) return;
    PlaceSlowMotionZones(*level, placed);

    if (gm && gm->isEndOfLevelLevel) {
        if (!gm->reworkedEndLevelStencil || !gm->chestPrefab)
            Log::Error("StencilHandler.Prepare: the hub has no gate or chest template");
        for (int k = 1; k <= kGateCount && gm->reworkedEndLevelStencil; ++k) {
            GameObject* go = engine.Instantiate(*gm->reworkedEndLevelStencil, live_.transform);
            go->transform().SetLocalPositionAndRotation({0, 0, z}, Quat::Identity());
            auto* gate = go->GetComponent<ReworkedEndLevelStencil>();
            if (!gate) {
                Log::Error("StencilHandler.Prepare: the gate template has no gate component");
                engine.Destroy(go);
                break;
            }
            gate->SetMultiplier(k);
            if (k == kGateCount && gm->chestPrefab) {
                chestProp = engine.Instantiate(*gm->chestPrefab, live_.transform);
                Transform& chest = chestProp->transform();
                chest.SetLocalPositionAndRotation({0, 0, z + gap / 3}, Quat::Euler(0, 180, 0));
                Vec3 p = chest.localPosition();
                p.y = -0.86f;
                chest.SetLocalPosition(p);
            }
            live_.bonusStencils.push_back(gate);
            PrepareCollider(*gate);
            z += gap;
        }
    }

    live_.passedHider.Reserve(live_.stencils.size() + live_.bonusStencils.size());
    SetWallLayer(*live_.stencils.front(), kStencilLayer);
    OnStencilsSpawned.Raise();
    // While the start screen waits for the tap, the walls of what may come next are cut.
    if (gm && gm->StencilManager()) gm->StencilManager()->PrepareAhead();
}

void StencilHandler::PrepareCollider(ReworkedEndLevelStencil& gate) {
    auto* outline = gate.GetComponent<Outline2D>();
    if (!outline) {
        Log::Error("StencilHandler.PrepareCollider: gate '{}' has no 2D outline",
                   gate.gameObject()->name());
        return;
    }
    MeshRef mesh = SpriteToMesh::Shared(*outline, 3, 4);
    gate.gameObject()->engine().Destroy(outline);
    gate.gameObject()->AddComponent<MeshCollider>()->sharedMesh = std::move(mesh);
}

void StencilHandler::FixedUpdate() {
    IGameManager* gm = Hub();
    ILevel* level = GetLevel();
    if (hasWon || !gm || !level || !gm->LevelManager() || !gm->LevelManager()->IsLevelStarted())
        return;
    live_.transform->Translate(Vec3{0, 0, -1} *
                               (Time::fixedDeltaTime() * level->Speed() * gm->speedMultiplier));
    GameObject* front = nullptr;
    if (level->playingEndLevel)
        front = live_.bonusStencils.empty() ? nullptr : live_.bonusStencils.front()->gameObject();
    else
        front = FrontStencil();
    if (front && front->transform().position().z < JudgingLine()) OnEnteredStencil();
}

void StencilHandler::SetFrontLayer() {
    ILevel* level = GetLevel();
    if (level && level->playingEndLevel) {
        if (!live_.bonusStencils.empty())
            live_.bonusStencils.front()->gameObject()->SetLayer(kStencilLayer);
    } else if (!live_.stencils.empty()) {
        SetWallLayer(*live_.stencils.front(), kStencilLayer);
    }
}

void StencilHandler::HideLater(GameObject* object, float seconds) {
    // The fixed camera stands behind the character: a passed wall that kept coming for the
    // whole delay would fill the screen for over a second. Once it is clear of the body it goes.
    live_.passedHider.Add(object, Time::time() + seconds);
}

void StencilHandler::Update() {
    live_.passedHider.Update(Time::time(), failOffset - kHideBehindJudgingLine);
}

void StencilHandler::OnEnteredStencil() {
    IGameManager* gm = Hub();
    ILevel* level = GetLevel();
    if (!gm || !level) return;

    // What is in front: the front wall while walls remain, else the front gate.
    const bool fever = FeverActive();
    const bool wallsPhase = !level->playingEndLevel;
    ReworkedEndLevelStencil* frontGate =
        !wallsPhase && !live_.bonusStencils.empty() ? live_.bonusStencils.front() : nullptr;
    GameObject* current =
        wallsPhase ? FrontStencil() : (frontGate ? frontGate->gameObject() : nullptr);
    if (!current) return;

    if (fever || live_.currentlyOk) {
        // The passage succeeds. Fever smashes the wall, and three smashed walls end it.
        if (fever) {
            ExplodeStencil();
            ++obstaclesPassedWithFever;
            OnCollideWithHittable();
            if (obstaclesPassedWithFever == 3) {
                if (gm->FeverManager()) gm->FeverManager()->StopFever();
                obstaclesPassedWithFever = 0;
            }
        }
        // Obstacles met end the perfect streak; a clean pass without fever is perfect.
        if (live_.collideWithHittable)
            OnCollideWithHittable();
        else if (!fever)
            OnPastStencilPerfectly(current);
        if (gm->HapticsManager()) gm->HapticsManager()->MediumHaptic();
        ++totalStencilsPassed;
        // The gates come faster and faster.
        if (frontGate) {
            level->IncreaseCurrentBonusMultiplier(1);
            level->speedMultiply += gm->bonusSpeedMultiplier;
        }
        // The silhouettes move on to the next wall, which is a whole gap (base gap times
        // the level's multiplier) further on.
        const Vec3 step{0, 0, stencilsGap * level->defaultGapMultiply - 0.01f};
        for (CharacterProjection* p : {characterProjection, staticCharacterProjection})
            if (p) p->transform().Translate(step);
        // The passed wall or gate leaves the row and goes a little later; the last gate at once.
        bool lastWall = false, lastGate = false;
        if (wallsPhase) {
            live_.stencils.pop_front();
            HideLater(current, kPassedHideDelay);
            lastWall = live_.stencils.empty();
        } else {
            live_.bonusStencils.pop_front();
            lastGate = live_.bonusStencils.empty();
            if (lastGate)
                current->SetActive(false);
            else
                HideLater(current, kPassedHideDelay);
        }
        // After the last wall the gates begin; after the last of everything the level is won.
        if (lastWall && !live_.bonusStencils.empty()) {
            level->playingEndLevel = true;
            if (characterProjection) characterProjection->gameObject()->SetActive(false);
        } else if (lastGate || lastWall) {
            for (CharacterProjection* p : {characterProjection, staticCharacterProjection})
                if (p) p->gameObject()->SetActive(false);
            SendCollisionEvents(current);
            ChestProp* chest = Chest();
            if (chest) chest->OpenChest();
            hasWon = true;
            const float wait = chest ? kWinDelayWithChest : kWinDelayWithoutChest;
            StartRoutine(Routine().Wait(wait).Then([this] {
                if (IGameManager* hub = Hub()) hub->EndLevel(true);
            }));
            return;
        }
        // The next one in the row becomes the front the rays see.
        SetFrontLayer();
        return;
    }

    // The passage fails; the wall or gate stays in front.
    SendCollisionEvents(current);
    if (wallsPhase) {
        if (Player* player = SingleInstance<Player>::Get()) player->SetRagdoll(true);
        if (totalStencilsPassed - 1 == level->GetNumberOfStencilsInLevel() &&
            gm->StatisticsManager())
            gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_LOSSES_AT_LAST_OBSTACLE,
                                               true);
        gm->EndLevel(false);
    } else {
        frontGate->Collided();
        gm->EndLevel(true);
    }
}

void StencilHandler::OnPastStencilPerfectly(GameObject* stencil) {
    IGameManager* gm = Hub();
    ILevel* level = GetLevel();
    // The glow or confetti of a perfect passage, as the remote switch stands now.
    StencilPassedStrategy()->stencilPassed(stencil);
    // Counted, towards fever, scored, heard.
    if (StatisticsManager* stats = gm->StatisticsManager()) {
        stats->increment(GameStatType::NUMBER_OF_PERFECTS, true);
        stats->incrementConsecutive(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS);
    }
    if (FeverManager* fever = gm->FeverManager()) {
        fever->IncrementFeverCounter();
        fever->ShowPerfectText();
    }
    if (gm->ScoreManager()) gm->ScoreManager()->IncrementScore(1);
    const GameSoundData& sounds = SoundManager::GameSoundData();
    SoundManager::PlaySfx(level && level->playingEndLevel ? sounds.perfectReworkedEndOfLevel
                                                          : sounds.perfectObstacle);
    // In a bonus level a perfect passage smashes what the rays met as well.
    if (level && level->isBonusLevel) OnCollideWithHittable();
    ++obstaclePassedCount;
}

void StencilHandler::OnCollideWithHittable() {
    IGameManager* gm = Hub();
    SoundManager::PlaySfx(GameSoundData::Pick(SoundManager::GameSoundData().nonPerfectObstacle));
    if (gm && gm->FeverManager()) gm->FeverManager()->ResetFeverCounter();
    for (ICollided* obstacle : live_.hittables) {
        if (!obstacle) continue;
        obstacle->OnCollision();
        ++hittableCollidedCount;
    }
    if (gm && gm->StatisticsManager()) {
        gm->StatisticsManager()->incrementConsecutive(GameStatType::NUMBER_OF_ITEMS_HIT);
        gm->StatisticsManager()->stopConsecutive(GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS);
    }
}

void StencilHandler::ExplodeStencil() {
    GameObject* wall = FrontStencil();
    if (!wall) return;
    Engine& engine = gameObject()->engine();
    SoundManager::PlaySfx(GameSoundData::Pick(SoundManager::GameSoundData().onStencilExplode));
    IGameManager* gm = Hub();
    if (gm && gm->ScoreManager()) gm->ScoreManager()->IncrementScore(1);
    if (feverBlast) {
        GameObject* blast =
            engine.Instantiate(*feverBlast, wall->transform().position(), Quat::Identity());
        if (auto* particles = blast->GetComponent<ParticleSystem>()) particles->Play();
        engine.Destroy(blast, 1);
    }
    // A wall made of loose pieces breaks into them (made the first time its shape is smashed).
    if (auto* pieces = wall->GetComponent<WallPieces>()) pieces->Break();
    Player* player = SingleInstance<Player>::Get();
    const Vec3 from = player ? player->transform().position() : Vec3{};
    std::vector<Rigidbody*> loose;
    for (Transform* child : wall->transform().children())
        for (Transform* grandchild : child->children()) {
            // The other environments' groups stay hidden, and their things with them.
            if (!grandchild->gameObject()->activeInHierarchy()) continue;
            if (auto* body = grandchild->gameObject()->GetComponent<Rigidbody>())
                loose.push_back(body);
        }
    DebrisCulling* culling = SingleInstance<DebrisCulling>::Get();
    for (Rigidbody* body : loose) {
        // Out of the wall first (a body rebuilt on a new parent would drop its push): the
        // passed wall is hidden as soon as it is clear of the character, its pieces fly on and
        // go when it goes.
        body->transform().SetParent(nullptr, true);
        engine.Destroy(body->gameObject(), kExplodedWallLifetime);
        body->SetIsKinematic(false);
        body->AddExplosionForce(1000, from, 20, 1);
        body->AddTorque(Vec3{static_cast<float>(Random::Range(-200, 200)),
                             static_cast<float>(Random::Range(-200, 200)),
                             static_cast<float>(Random::Range(-200, 200))});
        if (culling) culling->Track(body);
    }
    engine.Destroy(wall, kExplodedWallLifetime);
}

void StencilHandler::SendCollisionEvents(GameObject* current) {
    IGameManager* gm = Hub();
    if (!gm || !gm->AnalyticsManager()) return;
    CollisionEvents events;
    events.hittableCollidedCount = hittableCollidedCount;
    events.obstacleLostName = current ? current->name() : std::string();
    events.obstaclePassedCount = obstaclePassedCount;
    gm->AnalyticsManager()->NotifyCollisionEvents(events);
}

void StencilHandler::OnRevive() {
    live_.transform->Translate({0, 0, kReviveDistance});
    --totalStencilsPassed;
}

void StencilHandler::PlaceSlowMotionZones(const ILevel& level,
                                          const std::vector<GameObject*>& placed) {
    ILevelManager* lm = Hub() ? Hub()->LevelManager() : nullptr;
    const int levelIndex = lm ? lm->CurrentLevel() : 0;
    for (int i : level.slowMotion.WallsAt(levelIndex, static_cast<int>(placed.size()))) {
        const GameObject* wall = placed[static_cast<size_t>(i)];
        if (!wall) continue;  // its template was missing, logged above
        SlowMotion* zone = AddSlowMotionZone(*live_.transform, *wall, level.slowMotion.speed,
                                             level.slowMotion.length);
        live_.slowMotionZones.push_back(zone->gameObject());
    }
}

void StencilHandler::DestroyAllStencils() {
    Engine& engine = gameObject()->engine();
    for (GameObject* zone : live_.slowMotionZones)
        engine.Destroy(zone);
    live_.slowMotionZones.clear();
    while (!live_.stencils.empty()) {
        engine.Destroy(live_.stencils.front());
        live_.stencils.pop_front();
    }
}

void StencilHandler::DestroyAllBonusStencils() {
    Engine& engine = gameObject()->engine();
    while (!live_.bonusStencils.empty()) {
        engine.Destroy(live_.bonusStencils.front()->gameObject());
        live_.bonusStencils.pop_front();
    }
}

void StencilHandler::DestroyInstances() {
    DestroyAllStencils();
    DestroyAllBonusStencils();
    if (ILevel* level = GetLevel()) gameObject()->engine().Destroy(level->gameObject());
}

void StencilHandler::DestroyAllBonusStencilsAnim() {
    for (ReworkedEndLevelStencil* gate : live_.bonusStencils)
        gate->Collided();
}

void StencilHandler::SetStatus(const Collisions& collisions) {
    ILevel* level = GetLevel();
    if (level && level->playingEndLevel) {
        live_.currentlyOk = collisions.insideGateWindow;
        live_.collideWithHittable = false;
        live_.hittables = {};
    } else {
        live_.currentlyOk = !collisions.hitWall;
        live_.collideWithHittable = collisions.collidedWithHittable;
        live_.hittables = collisions.dropableObjects;
    }
    // The silhouette on the front wall shows this step's answer: green when the pose fits the
    // hole, red when it hits the wall. While the rays cannot reach the wall yet they can say
    // nothing, so it stays neutral; at the gates it is hidden.
    if (!characterProjection) return;
    if ((level && level->playingEndLevel) || !FrontWallInReach())
        characterProjection->ResetState();
    else
        characterProjection->SetState(collisions.hitWall);
}

bool StencilHandler::FrontWallInReach() const {
    GameObject* front = FrontStencil();
    Player* player = SingleInstance<Player>::Get();
    if (!front || !player) return false;
    return front->transform().position().z - player->transform().position().z <= Player::kRayLength;
}

}  // namespace pp
