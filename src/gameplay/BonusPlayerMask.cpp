#include "gameplay/BonusPlayerMask.h"

#include <chrono>

#include "core/Hub.h"
#include "core/LevelRules.h"
#include "core/PlayerMode.h"
#include "gameplay/GateFigure.h"
#include "gameplay/Outline2D.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/SilhouetteOutline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

namespace pp {

int BonusPlayerMask::ClockMillisecond() {
    if (millisecondClock) return millisecondClock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                            1000);
}

bool BonusPlayerMask::TooCloseToPrevious(float value, float previous) {
    const int low = RoundHalfToEven(100 * (previous - 0.1f));
    const int high = RoundHalfToEven(100 * (previous + 0.1f));
    const int percent = static_cast<int>(100 * value);
    return percent >= low && percent <= high - 1;
}

void BonusPlayerMask::Awake() {
    // The level's move, one or two characters.
    ILevel* level = ILevel::Instance();
    mode_ = level ? level->playerMode : PlayerMode::Simple_flip;

    // A pose value away from the previous gate's, drawn from the generator reseeded by the
    // clock. The level's own sequence is put back afterwards: what is drawn after the gates
    // (the gem paths) must still follow the level seed.
    const Random::State levelSequence = Random::GetState();
    Random::InitState(ClockMillisecond());
    const float previous = latestRandomProgress;
    do {
        animationProgression = Random::Value();
    } while (TooCloseToPrevious(animationProgression, previous));
    latestRandomProgress = animationProgression;
    Random::SetState(levelSequence);
    ApplyPose();
}

void BonusPlayerMask::SetAnimationProgression(float x) {
    animationProgression = x;
    ApplyPose();
}

void BonusPlayerMask::ApplyPose() {
    // The gate's outline (and the collider made from it) and its figure follow the frozen pose,
    // which the move and the value fix.
    auto* gate = gameObject()->GetComponentInParent<ReworkedEndLevelStencil>();
    auto* outline = gameObject()->GetComponentInParent<Outline2D>();
    const GateSilhouette* silhouette = silhouettes_->Find(mode_, animationProgression);
    GateSilhouette taken;
    if (!silhouette) {
        if (!TakePose(taken)) return;
        silhouettes_->Add(mode_, animationProgression, taken);
        silhouette = &taken;
    }
    for (size_t i = 0; i < figure.size() && i < silhouette->figure.size(); ++i)
        if (figure[i]) figure[i]->SetMesh(silhouette->figure[i]);
    if (outline) outline->points = silhouette->outline;
    if (gate) ShapeGateOutline(*gate, silhouette->rimLeft, silhouette->rimRight);
}

bool BonusPlayerMask::TakePose(GateSilhouette& out) {
    if (!c1Animator || !rig) {
        Log::Error("BonusPlayerMask: the gate has no rig to pose");
        return false;
    }
    const bool two = PlayerModeUtils::isDoublePlayerMode(mode_);
    if (two && !c2Animator)
        Log::Error("BonusPlayerMask: the gate's rig has no second character for {}",
                   PlayerModeUtils::getAnimationName(mode_));
    GateSilhouetteCache& cache = *silhouettes_;
    if (!cache.rigPiecesGathered) {
        // The rig never changes: its pieces are looked up once for every gate of the run.
        cache.rigPiecesGathered = true;
        Animator* characters[2] = {c1Animator.get(), c2Animator.get()};
        for (int i = 0; i < 2; ++i)
            if (characters[i])
                for (MeshRenderer* r : FigurePieces(characters[i]->transform()))
                    cache.rigPieces[i].emplace_back(r);
    }
    const std::string state = PlayerModeUtils::getAnimationName(mode_);
    std::vector<MeshRenderer*> pieces;
    Animator* characters[2] = {c1Animator.get(), two ? c2Animator.get() : nullptr};
    for (int i = 0; i < 2; ++i) {
        Animator* a = characters[i];
        if (!a) continue;
        if (!a->IsInState(state)) a->Play(state);
        a->SetFloat(flipTime, animationProgression);
        a->Evaluate();
        for (const Handle<MeshRenderer>& h : cache.rigPieces[i])
            if (MeshRenderer* r = h.Get()) pieces.push_back(r);
    }
    std::vector<MaterialRef> materials;
    for (const auto& r : figure)
        materials.push_back(r ? r->sharedMaterial() : nullptr);
    out.figure = BakeFigure(pieces, *rig, materials);
    out.outline = SilhouetteOutline(pieces, *rig);
    out.rimLeft = GateRimHalf(out.outline, true);
    out.rimRight = GateRimHalf(out.outline, false);
    return true;
}

}  // namespace pp
