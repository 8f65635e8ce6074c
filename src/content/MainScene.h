#pragma once
// The game scene, rebuilt for every level: the hub with its managers, the interface panels, the
// track, the row of walls, the player, and the level data. It builds and runs with no window.

#include <functional>

namespace pp {

class Engine;
class GameManager;

constexpr const char* kMainSceneName = "MainScene";

// Runs at the end of every build of the scene, before anything in it wakes: a place for tests
// and tools to adjust tuning values that a scene reload would otherwise restore.
using MainSceneConfigure = std::function<void(GameManager&)>;

// Registers "MainScene" with `engine`.
void RegisterMainScene(Engine& engine, MainSceneConfigure configure = {});
// The builder itself (what LoadScene("MainScene") runs).
void BuildMainScene(Engine& engine, const MainSceneConfigure& configure = {});

// Once per engine, before its first frame: queued input reaches the frame, the publisher SDK
// follows the engine's clock, and its overlays stand over the scene.
void PrepareEngine(Engine& engine);

// The class-wide services that live for the whole program: set up once, on the first build.
void InitProgramServices();
// Forgets that set-up, dropping a remote-configuration request still waiting for the SDK (tests).
void ResetProgramServices();

}  // namespace pp
