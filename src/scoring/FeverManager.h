#pragma once
// Counts perfect wall passages in a row; amountForFever of them start a fever of feverDuration
// seconds (faster run, walls smashed). Driven by the stencil handler.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "scoring/IFeverBar.h"

namespace pp {

class GameObject;
class ILevelManager;
class ILevel;
class ParticleSystem;
class Animator;
class Text;

class FeverManager : public Cloneable<FeverManager> {
  public:
    // Scene content; any of these may be absent.
    ParticleSystem* speedParticles = nullptr;
    GameObject* text = nullptr;        // carries the UI text of the fever; inactive outside fever
    std::string feverText;             // "Feedback.Fever" localized, then "!!"
    Text* perfectTextLabel = nullptr;  // the UI text of the perfect feedback
    Animator* perfectTextAnimator = nullptr;  // its state "TextPopIn" pops the label
    IFeverBar* feverBar = nullptr;

    float feverDuration = 4;
    bool showMultiplier = false;  // the perfect text carries the streak count
    int amountForFever = 3;
    int feverCounter = 0;
    bool feverActivated = false;
    bool activateFever = false;  // armed: fever starts on the next frame

    Event<> OnFeverCounterChange;
    Event<> OnFeverStart;
    Event<> OnFeverStop;

    bool isLevelStarted = false;

    void IncrementFeverCounter();
    void ShowPerfectText();
    void ResetFeverCounter();
    void StopFever();

    // What the perfect feedback label shows after the last ShowPerfectText.
    const std::string& perfectText() const { return perfectText_; }
    // Fevers started by this manager (one per PlayFever).
    int feversStarted() const { return feversStarted_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void PlayFever();
    ILevel* CurrentLevel();
    bool InEndPhase();
    bool InBonusLevel();

    ILevelManager* levelManager_ = nullptr;
    std::string perfectText_;
    int feversStarted_ = 0;
    // Game times at which a started fever's own end comes due, in start order.
    std::vector<double> pendingStops_;
};

}  // namespace pp
