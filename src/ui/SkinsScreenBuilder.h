#pragma once
// The skins screen's panel and the start screen's button that opens it, built under the screens'
// canvas, and its two modals on the modal layer, handed to the screen and modal managers.

namespace pp {

class ModalManager;
class ScreenManager;
class SkinsScreen;
class Transform;

// `character` (the player the screen moves and dresses) is set once the player is built.
SkinsScreen* BuildSkinsScreen(ScreenManager& screens, Transform* canvas);
// The new-skin and new-skin-waiting modals (hidden) on the modal layer's canvas.
void BuildSkinModals(ModalManager& modals, Transform* layer);

}  // namespace pp
