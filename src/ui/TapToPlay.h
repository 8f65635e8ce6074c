#pragma once
// The start screen: the level's number, a pulsing "Tap to play" and a hint that shows the
// hold-and-slide. The first press anywhere on it that no button took starts the run.

#include <string>

#include "ui/StartLevelScreen.h"

namespace pp {

class Animator;
class Text;
class TextInput;
class Transform;

class TapToPlay : public Cloneable<TapToPlay, StartLevelScreen> {
  public:
    GameObject* buttonShopSkins = nullptr;  // the skin shop's button, when the scene has one
    TextInput* _PlayerName = nullptr;       // the leaderboard name field, when the scene has one

    void ShowScreen() override;
    void WillRemoveScreen() override {}

    // The name shown on the player's leaderboard row ("PLAYER_NAME").
    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void ShowLevelNumber();
    Animator* animator_ = nullptr;
    // Parts of the panel, found by name when it wakes (so clones find their own).
    Text* headline_ = nullptr;
    Transform* tapHint_ = nullptr;
    Transform* slideHint_ = nullptr;
};

}  // namespace pp
