#pragma once
// A short row of gems laid in front of a wall: its direct children are the gems. Only the first
// `amount` of them are shown, counted from the first child or, with `spawnFirstGemFar`, from the
// last; the row takes one of the lateral slots of its configuration.

#include "obstacles/PathConfiguration.h"
#include "platform/scene/Component.h"

namespace pp {

class GemPath : public Cloneable<GemPath> {
  public:
    int amount = 0;
    bool spawnFirstGemFar = false;
    PathPos pathPosition = PathPos::Left;
    PathConfiguration pathConfiguration;

    void SetGemAmount(int newAmount);
    // Shows the first `amount` gems in walking order and hides the rest; each shown gem bobs
    // 0.1 of its float cycle behind the one before it.
    void ShowGems();
    // The showing and hiding alone, before the row wakes: a hidden gem then never joins the
    // physics only to leave it again.
    void ShowGemsBeforeWaking();
    // Puts the row at its slot's x (`Other` leaves it where it is).
    void PositionGems();

  protected:
    void Start() override;
};

}  // namespace pp
