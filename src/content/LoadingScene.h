#pragma once
// The program's first scene: the loading screen with the preloader on its root, which rates
// the device, waits for the publisher SDK and loads the main scene behind the screen.

#include <functional>

namespace pp {

class Engine;

constexpr const char* kLoadingSceneName = "Loading";
constexpr const char* kLoadingRootName = "Preloader";

struct LoadingSceneOptions {
    // Apply the rated tier (the window). Headless runs keep the game's own step and rate.
    bool applyQuality = true;
};

void RegisterLoadingScene(Engine& engine, LoadingSceneOptions options = {});
void BuildLoadingScene(Engine& engine, const LoadingSceneOptions& options = {});
// The loading screen is still up (its root has not gone with the main scene ready).
bool LoadingScreenUp(const Engine& engine);
// Headless: builds the loading scene now and runs frames of `dt` until the main scene is up
// and the loading screen gone (at most `maxFrames`), calling `beforeFrame` before each (the
// main scene is built, and its level starts loading, during these frames); returns the frames
// run.
int RunLoadingScene(Engine& engine, float dt, const std::function<void()>& beforeFrame = {},
                    int maxFrames = 600);

}  // namespace pp
