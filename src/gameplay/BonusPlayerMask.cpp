#include "gameplay/BonusPlayerMask.h"

#include <chrono>

#include "core/Hub.h"
#include "core/LevelRules.h"
#include "core/PlayerMode.h"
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
    const bool two = PlayerModeUtils::isDoublePlayerMode(mode_);
    const std::string state = PlayerModeUtils::getAnimationName(mode_);
    if (c2Animator) {
        c2Animator->gameObject()->SetActive(two);
        if (two) c2Animator->Play(state);
    } else if (two) {
        Log::Error("BonusPlayerMask: the gate of a two-character move has no second character");
    }
    if (c1Animator) c1Animator->Play(state);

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

void BonusPlayerMask::DressTemplateFor(PlayerMode mode) {
    if (!c2Animator) {
        Log::Error("BonusPlayerMask: the gate template has no second character");
        return;
    }
    GameObject* second = c2Animator->gameObject();
    second->SetLeftOutOfClonesWhileHidden(true);
    second->SetActive(PlayerModeUtils::isDoublePlayerMode(mode));
}

void BonusPlayerMask::SetAnimationProgression(float x) {
    animationProgression = x;
    ApplyPose();
}

void BonusPlayerMask::ApplyPose() {
    for (Animator* a : {c1Animator, c2Animator}) {
        if (!a) continue;
        a->SetFloat(flipTime, animationProgression);
        a->Evaluate();
    }
    // The gate's outline (and the collider made from it) follows the frozen pose, which the
    // move and the value fix.
    auto* gate = gameObject()->GetComponentInParent<ReworkedEndLevelStencil>();
    auto* outline = gameObject()->GetComponentInParent<Outline2D>();
    if (!outline) return;
    const GateSilhouette* silhouette = silhouettes_->Find(mode_, animationProgression);
    GateSilhouette traced;
    if (!silhouette) {
        traced.outline = SilhouetteOutline(transform(), outline->transform());
        traced.rimLeft = GateRimHalf(traced.outline, true);
        traced.rimRight = GateRimHalf(traced.outline, false);
        silhouettes_->Add(mode_, animationProgression, traced);
        silhouette = &traced;
    }
    outline->points = silhouette->outline;
    if (gate) ShapeGateOutline(*gate, silhouette->rimLeft, silhouette->rimRight);
}

}  // namespace pp
