#pragma once
// One row of the shown leaderboard: rank, name and score.

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class RectTransform;
class Text;

class LeaderboardEntry : public Cloneable<LeaderboardEntry> {
  public:
    ObjectPtr<Text> nameText;
    ObjectPtr<Text> scoreText;
    ObjectPtr<Text> rankText;

    RectTransform* rectTransform() const;
};

}  // namespace pp
