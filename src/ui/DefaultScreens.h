#pragma once
// Builds the three mandatory panels (start, win, lose) as scene objects and assigns them to the
// screen manager, for scenes that have no authored interface yet.

namespace pp {

class ScreenManager;
class Transform;

// Returns the screens' canvas.
Transform* CreateDefaultScreens(ScreenManager& manager, Transform* parent = nullptr);

}  // namespace pp
