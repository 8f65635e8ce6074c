#pragma once
// A bare engine with an in-memory save, the game's layer names and a clean pointer, plus small
// builders for wall templates and a level without the rest of the game scene.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "game/Level.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Stencil.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace pp::testing {

class GameplayTest : public ::testing::Test {
  protected:
    GameplayTest() {
        Prefs::Install(PrefsStore::OpenInMemory());
        Input::Reset();
        RegisterGameLayers();
        engine.AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
    }
    ~GameplayTest() override { Input::Reset(); }

    // A wall template with one group child per listed environment, named "Group_<Env>".
    Stencil* MakeWall(const std::string& name, std::vector<PlayerMode> poses,
                      std::initializer_list<Environment> environments) {
        GameObject* root = engine.CreatePrototype(name);
        auto* stencil = root->AddComponent<Stencil>();
        stencil->poses = std::move(poses);
        for (Environment e : environments) {
            GameObject* group =
                engine.CreateGameObject("Group_" + EnvironmentName(e), &root->transform());
            stencil->obstacleGroups.push_back({&group->transform(), e});
        }
        return stencil;
    }

    // A level object outside any hub: without one its Start leaves the walls alone.
    Level* MakeLevel(std::vector<Stencil*> stencils, float gapMultiply = 1) {
        GameObject* go = engine.CreateGameObject("Level");
        auto* level = go->AddComponent<Level>();
        level->stencils = std::move(stencils);
        level->defaultGapMultiply = gapMultiply;
        return level;
    }

    Engine engine;
};

inline bool ActiveSelf(const Transform& parent, const std::string& child) {
    Transform* t = parent.Find(child);
    return t && t->gameObject()->activeSelf();
}

}  // namespace pp::testing
