#pragma once
// --end-screen: drives the level into one end-of-level offer for a look at its screen. The run
// starts with a tap and ends a little later through the game's own end of a level: won with a
// dozen gems (the multiplier offer), or lost with the character thrown down (the revive offer,
// with no walls needed behind it), or won on a level where a bonus level falls due, with the win
// screen's Next pressed a moment later (the bonus level offer). The offers need the SDK's
// rewarded video to be ready.

#include <string>
#include <string_view>

namespace pp {

class EndScreenShowcase {
  public:
    static constexpr std::string_view kMultiplier = "multiplier";
    static constexpr std::string_view kRevive = "revive";
    static constexpr std::string_view kBonus = "bonus";

    explicit EndScreenShowcase(std::string screen) : screen_(std::move(screen)) {}

    // Before frame `frame` (counted from the scene's load) runs.
    void BeforeFrame(int frame);

  private:
    std::string screen_;
};

}  // namespace pp
