#pragma once
// Builds the bonus level offer panel in the Bonus look (night purple, neon magenta and cyan) and
// assigns it to the screen manager.

namespace pp {

class BonusLevelScreen;
class ScreenManager;
class Transform;

// `canvas`: the screens' canvas. Returns the screen (its object starts hidden by the flow).
BonusLevelScreen* BuildBonusLevelScreen(ScreenManager& manager, Transform* canvas);

}  // namespace pp
