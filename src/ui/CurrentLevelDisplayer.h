#pragma once
// The level label of the run: the upper-cased word for "level", a space and the level index.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Text;

class CurrentLevelDisplayer : public Cloneable<CurrentLevelDisplayer> {
  public:
    ObjectPtr<Text> text;

    void OnLevelChanged();

    // What the label reads at level index `level` (also the start screen's headline, so the
    // player reads one number for the level).
    static std::string LevelLabel(int level);

  protected:
    void Awake() override;
};

}  // namespace pp
