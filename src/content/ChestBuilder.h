#pragma once
// The chest template placed behind the last gate: a box with a lid, an animator with "Idle" and
// "Open", and a burst of particles when it opens. Built once per engine and cached.

namespace pp {

class Engine;
class GameObject;

GameObject* BuildChestTemplate(Engine& engine);

}  // namespace pp
