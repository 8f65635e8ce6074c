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
    gm->m_LevelManager = hubObject->AddComponent<LevelManager>();
    gm->m_PreferencesManager = hubObject->AddComponent<PreferencesManager>();
    gm->m_StatisticsManager = hubObject->AddComponent<StatisticsManager>();
    gm->m_GemsManager = hubObject->AddComponent<GemsManager>();
    gm->m_ScoreManager = hubObject->AddComponent<ScoreManager>();
    gm->m_ScoreManager->SetScore(hubObject->AddComponent<StarScore>());
    gm->m_FeverManager = hubObject->AddComponent<FeverManager>();
    gm->m_StencilManager = hubObject->AddComponent<StencilManager>();
    gm->m_EnvironmentManager = hubObject->AddComponent<EnvironmentManager>();
    gm->m_SkinsManager = hubObject->AddComponent<SkinsManager>();
    gm->m_ObjectivesManager = hubObject->AddComponent<ObjectivesManager>();
    gm->m_LeaderBoardManager = hubObject->AddComponent<LeaderboardManager>();
    gm->m_BonusLevelManager = hubObject->AddComponent<BonusLevelManager>();
    gm->m_AnalyticsManager = hubObject->AddComponent<AnalyticsManager>();
    gm->m_HapticsManager = hubObject->AddComponent<HapticsManager>();
    gm->m_ScreenManager = hubObject->AddComponent<ScreenManager>();
    gm->m_ModalManager = hubObject->AddComponent<ModalManager>();
    hubObject->AddComponent<FeverUrgency>();
    return gm;
}

}  // namespace pp
