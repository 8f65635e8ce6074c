#pragma once
// A small state animator: named states, one playing per layer, float parameters and triggers
// looked up by name or by hashed id, and hooks raised when a state is entered or left.
//
// A state plays a pose clip (driven by a float parameter, "flipTime" for the moves), a timed
// clip (advanced by game time), or nothing (a name other code reacts to). The animator poses its
// bones once per frame after Update, in LateUpdate, so the pose the finger set in a frame is the
// one the next physics steps see. A disabled animator leaves its bones alone: that is how the
// ragdoll takes over. Bones are found by name under the animator's object once, on first use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Transform;

class Animator : public Cloneable<Animator> {
  public:
    Animator() = default;
    explicit Animator(std::vector<std::string> states);
    // A clone shares the clips and drives its own bones.
    Animator& operator=(const Animator&) = delete;

    // Stable id of a parameter or state name (same text, same id, on every platform).
    static int StringToHash(std::string_view name);

    // A state without a clip; adding an existing name keeps the state as it is.
    void AddState(std::string name);
    // A state that plays `clip`; an existing state of that name gets the clip.
    void AddPoseState(std::string name, std::shared_ptr<const PoseClip> clip);
    void AddTimedState(std::string name, std::shared_ptr<const TimedClip> clip);
    bool HasState(std::string_view name) const;
    std::vector<std::string> states() const;
    const PoseClip* PoseClipOf(std::string_view state) const;

    // Switches layer 0 to the state from its start; playing the state already playing changes
    // nothing. An unknown state is logged as a warning and nothing changes.
    bool Play(std::string_view state);
    // Switches `layer` (0..7) to the state at `normalizedTime` (0..1 of a timed clip's length;
    // a pose clip follows its parameter), restarting it when it is already playing. Later layers
    // override earlier ones' bones.
    bool Play(std::string_view state, int layer, float normalizedTime);
    // The state playing on layer 0; empty before the first Play.
    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Progress of the timed clip on `layer`, 0..1 (a looping clip wraps); 0 for other states.
    float normalizedTime(int layer = 0) const;
    // The timed clip on `layer` has reached its end (never for a looping clip).
    bool IsFinished(int layer = 0) const;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;

    void SetTrigger(std::string_view name) { triggers_[StringToHash(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_[StringToHash(name)] = false; }
    bool IsTriggerSet(std::string_view name) const;
    // Reads and clears a trigger, as a transition consuming it would.
    bool ConsumeTrigger(std::string_view name);

    // Applies the playing states' poses at the current parameters and times to the bones at
    // once (the animator does it every frame; tools and the wall generator call it to pose on
    // demand). Does nothing while the animator is disabled.
    void Evaluate();
    // Finds the bones again and records their current local poses as the rest pose. The rig
    // builder calls it once the bones stand in their neutral pose.
    void Rebind();
    // Puts every animated bone back in the rest pose.
    void ResetToRest();

    float speed = 1;  // timed clips' play rate

    // (state, layer): raised when a layer leaves a state and when it enters one, in that order.
    Event<const std::string&, int> OnStateExit;
    Event<const std::string&, int> OnStateEnter;

  protected:
    // A rig shown for the first time starts from its rest pose, whatever posed it while hidden:
    // the ragdoll joints below take the pose they first see as their neutral one.
    void Awake() override { ResetToRest(); }
    void LateUpdate() override;

  private:
    struct Target {
        ObjectPtr<Transform> transform;  // a clone's targets are its own bones
        Vec3 restPosition{};
        Quat restRotation{};
    };
    struct State {
        std::string name;
        std::shared_ptr<const PoseClip> pose;
        std::shared_ptr<const TimedClip> timed;
        std::vector<Target> targets;  // pose: one a bone; timed: one a track
    };
    struct Layer {
        int state = -1;
        float time = 0;  // seconds into a timed clip
    };

    int IndexOf(std::string_view name) const;
    State& StateFor(std::string name);
    void Enter(int layer, int state, float normalizedTime);
    void Bind(bool captureRest);
    void ApplyPose(State& s);
    void ApplyTimed(State& s, float seconds);

    std::vector<State> states_;
    std::vector<Layer> layers_{Layer{}};
    std::map<int, float> floats_;
    std::map<int, bool> triggers_;
    bool bound_ = false;
    bool restKnown_ = false;
};

}  // namespace pp
