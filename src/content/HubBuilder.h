#pragma once
// The hub object and its managers, wired in the one order the game has: the order components are
// added is the order their subscriptions run. The main scene and the managers' tests both build
// the hub through this, so no test can pass on an order the game lacks.

namespace pp {

class Engine;
class GameManager;

// Creates the "GameManager" object with its sixteen managers; inside a scene build they all wake
// after the build.
GameManager* BuildHub(Engine& engine);

}  // namespace pp
