/*
 * Builds the visual feedback of a run and hands each effect to the component that uses it.
 * BuildRunFeedback is the way in: it creates the particle systems, texts, slow-motion cue and
 * spare camera, then stores them in the hub, the fever manager, the stencil handler and the
 * player. The small builders above it differ mainly in their emitter settings. Effects tied to the
 * track stand at world positions, while those tied to the character are its children and move with
 * it. The hub's fever manager must be set before the call.
 */
#include "content/FeedbackContent.h"

#include <memory>

#include "content/ParticlePresets.h"
#include "game/GameManager.h"
#include "gameplay/CameraManager.h"
#include "gameplay/Confetties.h"
#include "gameplay/Player.h"
#include "gameplay/SlowMotion.h"
#include "gameplay/StencilHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrototypeCache.h"
#include "scoring/FeverManager.h"
#include "ui/FeedbackTexts.h"
#include "ui/SlowMotionCue.h"

namespace pp {
namespace {

// World units: the character stands at z 3 facing +z, the camera behind it at z −4.68.
const std::vector<Color> kConfettiColors = {Color::FromRgb(0xff4f79), Color::FromRgb(0xffd23a),
                                            Color::FromRgb(0x35d07f), Color::FromRgb(0x3fa7ff),
                                            Color::FromRgb(0xb36bff), Color::FromRgb(0xffffff)};
const std::vector<Color> kFireColors = {Color::FromRgb(0xffd23a), Color::FromRgb(0xff8a34),
                                        Color::FromRgb(0xff4f4f), Color::FromRgb(0xfff1c2)};

// With a null parent, `at` is a world position, as for the success burst, the cannons and the
// speed lines; under the player it is an offset from the player's origin.
ParticleSystem* Effect(Engine& engine, const char* name, Transform* parent, Vec3 at) {
    GameObject* go = engine.CreateGameObject(name, parent);
    go->transform().SetLocalPosition(at);
    return go->AddComponent<ParticleSystem>();
}

// A burst of confetti just past the judging line, above the character's head.
ParticleSystem* SuccessBurst(Engine& engine) {
    ParticleSystem* p = Effect(engine, "SuccessParticles", nullptr, {0, 2.3f, 4.2f});
    ApplyParticlePreset(*p, ParticlePreset::Confetti);
    return p;
}

// One side of the win confetti, thrown up and in from a bottom corner of the view.
ParticleSystem* ConfettiCannon(Engine& engine, const char* name, float side) {
    ParticleSystem* p = Effect(engine, name, nullptr, {side * 1.1f, 0.2f, 2.2f});
    // The preset goes first so that the values below override it; applied last, it could undo
    // them.
    ApplyParticlePreset(*p, ParticlePreset::Confetti);
    // Points against `side`: the left cannon has side -1, stands at x -1.1 and leans toward +0.45,
    // so both streams head for the middle.
    p->direction = {-side * 0.45f, 1, 0};
    p->spread = 0.18f;
    // Both bursts live at once, since 2.2 s of life outlasts the 0.25 s gap: 150 particles, within
    // the cap of 200. The duration has to reach past the second burst.
    p->bursts = {{0, 90}, {0.25f, 60}};
    p->duration = 0.5f;
    p->startSpeed = 6.5f;
    p->gravity = {0, -3.5f, 0};
    p->startLifetime = 2.2f;
    p->startSize = 0.07f;
    p->maxParticles = 200;
    return p;
}

// Streaks racing at the camera along the edges of the view, never across the character.
ParticleSystem* SpeedLines(Engine& engine) {
    ParticleSystem* p = Effect(engine, "SpeedLines", nullptr, {0, 2.2f, 16});
    p->loop = true;
    p->bursts = {};
    p->rate = 220;
    p->direction = {0, 0, -1};
    p->spread = 0.0f;
    // Speed times lifetime sets the reach: 34 × 0.55 is 18.7 units, so a streak born at z 16 ends
    // near z -2.7, short of the camera. At 220 a second about 121 are alive together, under the
    // cap of 256.
    p->startSpeed = 34;
    p->stretch = 0.07f;
    p->emitBox = {2.6f, 2.2f, 7};
    p->clearRadius = 1.25f;
    p->gravity = {};
    p->startLifetime = 0.55f;
    p->startSize = 0.045f;
    p->maxParticles = 256;
    p->colors = {{1, 1, 1, 0.9f}, {1, 0.93f, 0.7f, 0.9f}};
    return p;
}

// Sparks rising off the character while fever lasts.
ParticleSystem* FeverSparks(Engine& engine, GameObject* player) {
    ParticleSystem* p = Effect(engine, "FeverSparks", &player->transform(), {0, 0.95f, 0});
    p->loop = true;
    p->bursts = {};
    p->rate = 70;
    p->emitBox = {0.35f, 0.8f, 0.15f};
    p->spread = 0.45f;
    p->startSpeed = 1.6f;
    // Positive y makes gravity lift the sparks, so they speed up as they rise.
    p->gravity = {0, 1.5f, 0};
    p->startLifetime = 0.7f;
    p->startSize = 0.08f;
    p->colors = kFireColors;
    return p;
}

// Light rising around the character as it stands up again after a revive.
ParticleSystem* ReviveSparkles(Engine& engine, GameObject* player) {
    ParticleSystem* p = Effect(engine, "ReviveSparkles", &player->transform(), {0, 0.1f, 0});
    p->bursts = {{0, 70}, {0.2f, 40}};
    p->duration = 0.4f;
    p->emitBox = {0.8f, 0.1f, 0.5f};
    p->spread = 0.3f;
    p->startSpeed = 2.8f;
    p->gravity = {0, -0.8f, 0};
    p->startLifetime = 1.1f;
    p->startSize = 0.07f;
    p->maxParticles = 160;
    p->colors = {Color::FromRgb(0xffffff), Color::FromRgb(0x9dffcf), Color::FromRgb(0xffe88a)};
    return p;
}

GameObject* BuildFeverBlast(Engine& engine) {
    GameObject* root = engine.CreatePrototype("FeverBlast");
    auto* p = root->AddComponent<ParticleSystem>();
    p->bursts = {{0, 90}};
    p->startSpeed = 7;
    p->spread = 1;
    p->emitBox = {1.2f, 1.2f, 0.1f};
    p->gravity = {0, -9, 0};
    p->startLifetime = 0.9f;
    p->startSize = 0.13f;
    p->colors = kFireColors;
    return root;
}

}  // namespace

void BuildRunFeedback(Engine& engine, GameManager& hub, StencilHandler& handler, GameObject* player,
                      Transform* ui) {
    hub.successfulStencilPassParticles = SuccessBurst(engine);
    auto glow = std::make_shared<Material>("StencilGlow");
    glow->SetColor({1, 0.86f, 0.32f, 1});
    hub.successfulStencilPassedGlowMaterial = std::move(glow);

    auto* confetti = engine.CreateGameObject("Confetti")->AddComponent<Confetties>();
    confetti->confettiLeft = ConfettiCannon(engine, "ConfettiLeft", -1);
    confetti->confettiRight = ConfettiCannon(engine, "ConfettiRight", 1);
    hub.confetties = confetti;

    // The handle is static, so it outlives this call and a later run passes CachedPrototype the
    // same one.
    static Handle<GameObject> blast;
    handler.feverBlast = CachedPrototype(blast, engine, BuildFeverBlast);

    // Dereferenced without a check, unlike the player and the camera below.
    FeverManager& fever = *hub.managers.fever;
    fever.speedParticles = SpeedLines(engine);
    const FeedbackTexts texts = BuildFeedbackTexts(ui);
    fever.perfectTextLabel = texts.perfect;
    fever.perfectTextAnimator = texts.perfectAnimator;
    fever.text = texts.fever;
    SlowMotionCue* cue = BuildSlowMotionCue(ui);
    SlowMotion::OnSlowedChange.Add(cue, [cue](bool slowed) { cue->SetSlowed(slowed); });

    // Covers both a null player and one without a Player component; the sparks are created inside
    // the branch, so neither case leaves unused effects behind.
    if (Player* p = player ? player->GetComponent<Player>() : nullptr) {
        p->particlesOnFever = true;
        p->feverParticles = {FeverSparks(engine, player)};
        p->reviveParticles = {ReviveSparkles(engine, player)};
    }

    // The hub's camera carries the holder; the static projection camera waits switched off
    // until a screen asks for it.
    if (Camera* camera = hub.camera.Get()) {
        auto* cameras = camera->gameObject()->AddComponent<CameraManager>();
        GameObject* still = engine.CreateGameObject("StaticProjectionCamera", &camera->transform());
        still->AddComponent<Camera>();
        still->SetActive(false);
        cameras->staticProjectionCamera = still;
    }
}

}  // namespace pp
