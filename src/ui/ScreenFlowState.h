#pragma once
// Where the screen flow of one level stands, read from which panels are visible.

#include <string_view>

namespace pp {

enum class ScreenFlowState {
    None,  // the flow has not started yet
    Start,
    Running,  // no screen visible
    Settings,
    Shop,
    Skins,
    Multiplier,
    Win,
    Revive,
    Lose,
    BonusOffer,
};

constexpr std::string_view ScreenFlowStateName(ScreenFlowState s) {
    switch (s) {
        case ScreenFlowState::None:
            return "None";
        case ScreenFlowState::Start:
            return "Start";
        case ScreenFlowState::Running:
            return "Running";
        case ScreenFlowState::Settings:
            return "Settings";
        case ScreenFlowState::Shop:
            return "Shop";
        case ScreenFlowState::Skins:
            return "Skins";
        case ScreenFlowState::Multiplier:
            return "Multiplier";
        case ScreenFlowState::Win:
            return "Win";
        case ScreenFlowState::Revive:
            return "Revive";
        case ScreenFlowState::Lose:
            return "Lose";
        case ScreenFlowState::BonusOffer:
            return "BonusOffer";
    }
    return "";
}

}  // namespace pp
