#pragma once
// A real "MainScene" in a fresh Engine, with an in-memory preference store and the scripted
// publisher SDK backend. Nothing runs until Load(); preset the store, the remote switches or the
// SDK before it. Usable on its own (GameScene) or as a gtest fixture (GameSceneFixture).
//
//   GameScene scene;
//   Prefs::SetInt("KEY_CURRENT_LEVEL", 3);
//   scene.Load();          // builds the scene; its Starts run in the first frame
//   scene.RunFrames(1);    // the level is instantiated and the start screen is up
//   scene.Tap();           // the run starts

#include <gtest/gtest.h>

#include <memory>

#include "content/MainScene.h"
#include "game/LevelEventRecorder.h"
#include "platform/math/Math.h"

namespace pp {

class Engine;
class GameManager;
class Level;
class LevelManager;
class ScriptedSdkBackend;
class StencilHandler;
class Player;

class GameScene {
  public:
    // `configure` runs at the end of every build of the scene (reloads included), before the
    // scene wakes: adjust tuning values there.
    explicit GameScene(MainSceneConfigure configure = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Builds "MainScene" now and follows its level manager's events.
    void Load();
    // Frames of 1/60 s (or as set); follows the level manager across reloads.
    void RunFrames(int frames = 1);
    // The length of every frame from now on (a quality tier's frame rate).
    void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
    // Finger down for one frame, then up for one frame.
    void Tap(Vec2 position = {540, 960});
    // The finger drags the pose to slide value `value`: down, one move, up (three frames).
    void SlideTo(float value);
    // Load, one frame (the level is set up), then the tap that starts the run.
    void LoadAndStart();

    Engine& engine() { return *engine_; }
    ScriptedSdkBackend& sdk() { return *sdk_; }
    LevelEventRecorder& events() { return recorder_; }

    // The live scene's pieces (they change at each reload).
    GameManager& hub();
    LevelManager& levelManager();
    Level* level();  // nullptr before the first frame
    StencilHandler* stencilHandler();
    Player* player();

  private:
    std::unique_ptr<Engine> engine_;
    ScriptedSdkBackend* sdk_ = nullptr;
    LevelEventRecorder recorder_;
    float frameSeconds_ = 1.0f / 60.0f;
};

// Runs frames until `done` or `limit` frames went by; false on the limit.
template <class F>
bool RunUntil(GameScene& scene, F done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        scene.RunFrames(1);
    }
    return done();
}

class GameSceneFixture : public ::testing::Test {
  protected:
    GameScene scene;
};

}  // namespace pp
