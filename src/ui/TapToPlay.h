#pragma once
// The start screen: the first pointer down anywhere on it starts the run.

#include <string>

#include "ui/StartLevelScreen.h"

namespace pp {

class Animator;
class GameManager;

class TapToPlay : public Cloneable<TapToPlay, StartLevelScreen> {
  public:
    void ShowScreen() override;
    void WillRemoveScreen() override {}

    // The name shown on the player's leaderboard row ("PLAYER_NAME").
    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);

  protected:
    void Awake() override;
    void Update() override;

  private:
    GameManager* Hub();
    Animator* _animator = nullptr;
    GameManager* m_GameManager = nullptr;
};

}  // namespace pp
