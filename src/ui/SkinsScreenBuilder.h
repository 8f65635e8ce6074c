#pragma once
// The skins screen's panel, its two modals and the start screen's button that opens it, built
// under the screens' canvas and handed to the screen and modal managers.

namespace pp {

class ModalManager;
class ScreenManager;
class SkinsScreen;
class Transform;

// `character` (the player the screen moves and dresses) is set once the player is built.
SkinsScreen* BuildSkinsScreen(ScreenManager& screens, ModalManager& modals, Transform* canvas);

}  // namespace pp
