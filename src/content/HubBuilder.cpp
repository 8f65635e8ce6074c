/*
 * Creates one game object, puts the GameManager and the other managers on it, and returns the
 * GameManager, whose `managers` member receives a pointer to each as it is added. A pointer is
 * filled only when its own line has run, so code that runs during an AddComponent call cannot
 * count on the managers further down. A new manager needs both a place in this sequence and its
 * assignment; moving a line changes when that component's handlers run.
 */
#include "content/HubBuilder.h"

#include "collections/EnvironmentManager.h"
#include "collections/LeaderboardManager.h"
#include "collections/SkinsManager.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/StencilManager.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/scene/Engine.h"
#include "scoring/FeverManager.h"
#include "scoring/FeverUrgency.h"
#include "scoring/ObjectivesManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "scoring/StatisticsManager.h"
#include "services/AnalyticsManager.h"
#include "services/HapticsManager.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"

namespace pp {

// The sixteen managers on the hub object, in the order their subscriptions should run: the hub
// first (its level-changed handler prepares the player before the others reset), then the store.
GameManager* BuildHub(Engine& engine) {
    GameObject* hubObject = engine.CreateGameObject("GameManager");
    auto* gm = hubObject->AddComponent<GameManager>();
    gm->managers.levels = hubObject->AddComponent<LevelManager>();
    gm->managers.preferences = hubObject->AddComponent<PreferencesManager>();
    gm->managers.statistics = hubObject->AddComponent<StatisticsManager>();
    gm->managers.gems = hubObject->AddComponent<GemsManager>();
    gm->managers.score = hubObject->AddComponent<ScoreManager>();
    // StarScore is added inside this call, so its turn comes right after ScoreManager and before
    // FeverManager. It is reached through the score manager and has no entry of its own in
    // `managers`.
    gm->managers.score->SetScore(hubObject->AddComponent<StarScore>());
    gm->managers.fever = hubObject->AddComponent<FeverManager>();
    gm->managers.stencils = hubObject->AddComponent<StencilManager>();
    gm->managers.environments = hubObject->AddComponent<EnvironmentManager>();
    gm->managers.skins = hubObject->AddComponent<SkinsManager>();
    gm->managers.objectives = hubObject->AddComponent<ObjectivesManager>();
    gm->managers.leaderboard = hubObject->AddComponent<LeaderboardManager>();
    gm->managers.bonusLevels = hubObject->AddComponent<BonusLevelManager>();
    gm->managers.analytics = hubObject->AddComponent<AnalyticsManager>();
    gm->managers.haptics = hubObject->AddComponent<HapticsManager>();
    gm->managers.screens = hubObject->AddComponent<ScreenManager>();
    gm->managers.modals = hubObject->AddComponent<ModalManager>();
    // Added last, so it comes after the managers in the order. No pointer to it is kept here.
    hubObject->AddComponent<FeverUrgency>();
    return gm;
}

}  // namespace pp
