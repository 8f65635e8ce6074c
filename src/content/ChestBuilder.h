#pragma once
// The chest template placed behind the last gate: a box with a lid, an animator with "Idle" and
// "Open" (the lid swinging up), and a burst of particles when it opens. Built once per engine and
// cached.

namespace pp {

// The "Open" state swings the lid up this far about its hinge (degrees about x), over this long.
constexpr float kChestLidOpenDegrees = 100;
constexpr float kChestOpenSeconds = 0.5f;

class Engine;
class GameObject;

GameObject* BuildChestTemplate(Engine& engine);

}  // namespace pp
