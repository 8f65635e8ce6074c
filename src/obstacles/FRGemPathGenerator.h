#pragma once
// Chooses a gem path template for the running level: one drawn from the templates laid for the
// level's move, or from the bonus templates on a bonus level. Eight moves have templates; a
// level of any other move draws nothing and gets no gems.

#include <map>
#include <vector>

#include "core/PlayerMode.h"
#include "obstacles/IGemPathGenerator.h"
#include "platform/scene/Component.h"

namespace pp {

class GameObject;

class FRGemPathGenerator : public Cloneable<FRGemPathGenerator>, public IGemPathGenerator {
  public:
    using Templates = std::vector<const GameObject*>;

    Templates flipPaths;          // Simple_flip
    Templates bigGapPaths;        // Simple_Big_gab
    Templates posePaths;          // Simple_Pose
    Templates doubleFlipPaths;    // Double_hand_stand
    Templates jumpingJacksPaths;  // Jumping_Jacks
    Templates cartwheelPaths;     // Cartwheel
    Templates breakdancePaths;    // Breakdance2
    Templates legsUpPaths;        // Legs_Up
    Templates bonusPaths;         // every bonus level, whatever its move

    // The eight moves' templates, filled when the component is created.
    const std::map<PlayerMode, Templates>& paths() const { return paths_; }

    // A template drawn with the shared generator, or nullptr when there is none to draw from.
    const GameObject* GetRandomPath() override;
    // Looks through the bonus templates and every move's.
    const GameObject* FindPath(std::string_view name) const override;

  protected:
    void Awake() override;

  private:
    std::map<PlayerMode, Templates> paths_;
};

}  // namespace pp
