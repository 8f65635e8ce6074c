#pragma once
// Builds the shop screen on the screens' canvas (the tiles, the buy-random and gems-for-a-video
// buttons, the way back) and the start screen's button that opens it, and assigns them to the
// screen manager.

namespace pp {

class RandomShopController;
class ScreenManager;
class Transform;

RandomShopController* BuildShopScreen(ScreenManager& manager, Transform* canvas);

}  // namespace pp
