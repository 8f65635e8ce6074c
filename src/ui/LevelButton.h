#pragma once
// The end screens' main button: leaves the level for the next one or plays it again, with the
// button sound. One class with its action for both, where a next and a retry button would only
// differ in the call they make.

#include "platform/scene/Component.h"

namespace pp {

enum class LevelButtonAction { NextLevel, RestartLevel };

class LevelButton : public Cloneable<LevelButton> {
  public:
    LevelButtonAction action = LevelButtonAction::NextLevel;

    void OnClick();

  protected:
    void Start() override;

  private:
};

}  // namespace pp
