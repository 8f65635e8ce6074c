#pragma once
// How every component reaches the scene's hub: the one GameManager, found on first use and cached
// until its scene is gone. A scene without a hub (a tool, a bare test) reads as nullptr, and so
// does a hub without the asked manager.

#include <type_traits>

#include "core/GameManager.h"
#include "core/SingleInstance.h"

namespace pp {

inline GameManager* Hub() {
    return SingleInstance<GameManager>::Get();
}

// The hub's manager of type M (LevelManager, GemsManager, ...), or nullptr.
template <class M>
M* HubManager() {
    GameManager* gm = Hub();
    if (!gm) return nullptr;
    // clang-format off
    if constexpr (std::is_same_v<M, ScreenManager>) return gm->m_ScreenManager;
    else if constexpr (std::is_same_v<M, LevelManager>) return gm->m_LevelManager;
    else if constexpr (std::is_same_v<M, GemsManager>) return gm->m_GemsManager;
    else if constexpr (std::is_same_v<M, PreferencesManager>) return gm->m_PreferencesManager;
    else if constexpr (std::is_same_v<M, HapticsManager>) return gm->m_HapticsManager;
    else if constexpr (std::is_same_v<M, AnalyticsManager>) return gm->m_AnalyticsManager;
    else if constexpr (std::is_same_v<M, ScoreManager>) return gm->m_ScoreManager;
    else if constexpr (std::is_same_v<M, FeverManager>) return gm->m_FeverManager;
    else if constexpr (std::is_same_v<M, StencilManager>) return gm->m_StencilManager;
    else if constexpr (std::is_same_v<M, ModalManager>) return gm->m_ModalManager;
    else if constexpr (std::is_same_v<M, StatisticsManager>) return gm->m_StatisticsManager;
    else if constexpr (std::is_same_v<M, ObjectivesManager>) return gm->m_ObjectivesManager;
    else if constexpr (std::is_same_v<M, SkinsManager>) return gm->m_SkinsManager;
    else if constexpr (std::is_same_v<M, BonusLevelManager>) return gm->m_BonusLevelManager;
    else if constexpr (std::is_same_v<M, EnvironmentManager>) return gm->m_EnvironmentManager;
    else if constexpr (std::is_same_v<M, LeaderboardManager>) return gm->m_LeaderBoardManager;
    else static_assert(sizeof(M) == 0, "not a manager of the hub");
    // clang-format on
}

}  // namespace pp
