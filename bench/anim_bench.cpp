// The character's animation costs: posing a move on demand and reading every body part's world
// transform (what the wall generator does per sample), the frame's evaluation of the animators,
// a silhouette of the body, and building the player (part of every level's scene load).
#include <benchmark/benchmark.h>

#include <vector>

#include "content/PlayerBuilder.h"
#include "content/Silhouette.h"
#include "core/PlayerMode.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// Pose at a slide value and read the world matrix of every shown renderer of character 1.
void BM_PoseAndReadRenderers(benchmark::State& state) {
    Engine engine;
    GameObject* root = BuildPlayer(engine);
    GameObject* c1 = root->transform().GetChild(0)->gameObject();
    auto* animator = c1->GetComponent<Animator>();
    const std::vector<MeshRenderer*> renderers = c1->GetComponentsInChildren<MeshRenderer>();
    animator->Play(PlayerModeUtils::getAnimationName(PlayerMode::Cartwheel));
    float slide = 0;
    for (auto _ : state) {
        slide = slide >= 1 ? 0 : slide + 0.01f;
        animator->SetFloat("flipTime", slide);
        animator->Evaluate();
        float sum = 0;
        for (MeshRenderer* r : renderers)
            sum += r->transform().localToWorldMatrix().m[3][1];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["renderers"] = static_cast<double>(renderers.size());
}
BENCHMARK(BM_PoseAndReadRenderers);

// One frame of the player alone: the animators evaluate in LateUpdate.
void BM_PlayerFrame(benchmark::State& state) {
    Engine engine;
    PhysicsWorld::Attach(engine);
    GameObject* root = BuildPlayer(engine);
    auto* animator = root->transform().GetChild(0)->gameObject()->GetComponent<Animator>();
    animator->Play("Flip");
    float slide = 0;
    for (auto _ : state) {
        slide = slide >= 1 ? 0 : slide + 0.01f;
        animator->SetFloat("flipTime", slide);
        engine.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_PlayerFrame);

void BM_Silhouette(benchmark::State& state) {
    Engine engine;
    GameObject* root = BuildPlayer(engine);
    auto* animator = root->transform().GetChild(0)->gameObject()->GetComponent<Animator>();
    animator->Play("YMCA");
    animator->SetFloat("flipTime", 0.4f);
    animator->Evaluate();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSilhouette(*root).Area());
}
BENCHMARK(BM_Silhouette);

void BM_BuildPlayer(benchmark::State& state) {
    Engine engine;
    PhysicsWorld::Attach(engine);
    BuildPlayer(engine);  // the pose file and the meshes are read and made once per run
    for (auto _ : state) {
        GameObject* root = BuildPlayer(engine);
        state.PauseTiming();
        engine.Destroy(root);
        engine.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPlayer);

}  // namespace
}  // namespace pp
