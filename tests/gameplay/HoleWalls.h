#pragma once
// Walls with real colliders for the pass test: a panel across the track on the wall's root (the
// layer the pass test sees is the root's), with a rectangular hole cut out of it, plus a scene
// set-up that makes them the whole catalogue and shortens the row.

#include <string>
#include <vector>

#include "collections/Environment.h"
#include "core/PlayerMode.h"
#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "obstacles/ICollided.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"

namespace pp::testing {

// A smashable thing the rays may meet: a person (breaks the streak) or a pile (does not).
class TestObstacle : public Cloneable<TestObstacle>, public ICollided {
  public:
    bool breaks = true;
    int smashed = 0;
    void OnCollision() override { ++smashed; }
    bool BreakStreak() override { return breaks; }
};

struct Hole {
    float x0, x1, y0, y1;
};
constexpr float kPanelHalfWidth = 1.5f, kPanelHeight = 2.6f, kPanelThickness = 0.2f;
// Both characters of a two-character move fit (character 1 at x 0, character 2 at x 0.9), in
// any pose the moves take at the middle of the slide (a flip is tucked high in the air there).
constexpr Hole kWideHole{-1.45f, 1.45f, -1.0f, 2.55f};

inline void AddBox(GameObject& go, float x0, float x1, float y0, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    auto* box = go.AddComponent<BoxCollider>();
    box->size = {x1 - x0, y1 - y0, kPanelThickness};
    box->center = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, kPanelThickness * 0.5f};
}

// A panel 3 x 2.6 with its face at local z 0; no hole when `hole` is null.
inline void AddPanel(GameObject& go, const Hole* hole) {
    const float l = -kPanelHalfWidth, r = kPanelHalfWidth, top = kPanelHeight;
    if (!hole) return AddBox(go, l, r, 0, top);
    AddBox(go, l, hole->x0, 0, top);
    AddBox(go, hole->x1, r, 0, top);
    AddBox(go, hole->x0, hole->x1, 0, hole->y0);
    AddBox(go, hole->x0, hole->x1, hole->y1, top);
}

// A wall template for every move, decorated for every environment.
inline Stencil* MakeHoleWall(Engine& engine, const std::string& name, const Hole* hole) {
    GameObject* root = engine.CreatePrototype(name);
    AddPanel(*root, hole);
    auto* stencil = root->AddComponent<Stencil>();
    for (int m = 0; m < kPlayerModeCount; ++m)
        stencil->poses.push_back(static_cast<PlayerMode>(m));
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const auto env = static_cast<Environment>(e);
        GameObject* group =
            engine.CreateGameObject("Group_" + EnvironmentName(env), &root->transform());
        stencil->obstacleGroups.push_back({&group->transform(), env});
    }
    return stencil;
}

// The scene's catalogue becomes walls with the given hole (or none), the row starts 4 units
// ahead with walls 2 apart: a level of a few seconds.
struct HoleWallLevel {
    const Hole* hole = &kWideHole;
    float gap = 2;
    float start = 4;
    void operator()(GameManager& gm) const {
        Engine& engine = Engine::Current();
        std::vector<Stencil*> walls;
        for (int i = 0; i < 3; ++i)
            walls.push_back(MakeHoleWall(engine, "HoleWall_" + std::to_string(i), hole));
        gm.StencilManager()->stencils = walls;
        for (GameObject* level : gm.LevelManager()->levels)
            level->GetComponent<Level>()->defaultGapMultiply = 1;
        if (auto* handler = SingleInstance<StencilHandler>::Get()) {
            handler->stencilsGap = gap;
            handler->transform().SetPosition({0, 0, start});
        }
    }
};

}  // namespace pp::testing
