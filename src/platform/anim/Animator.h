#pragma once
// A small state animator: a set of named states of which one plays, float parameters and
// triggers looked up by name or by hashed id, and the component's enabled switch (a disabled
// animator stops driving its pose, e.g. while the ragdoll takes over). Pose clips come later;
// for now a state is a name and "flipTime" is a number the pose reader samples.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace pp {

class Animator : public Cloneable<Animator> {
  public:
    Animator() = default;
    explicit Animator(std::vector<std::string> states) : states_(std::move(states)) {}

    // Stable id of a parameter or state name (same text, same id, on every platform).
    static int StringToHash(std::string_view name);

    void AddState(std::string name);
    bool HasState(std::string_view name) const;
    const std::vector<std::string>& states() const { return states_; }

    // Switches to the state. An unknown state is logged as a warning and nothing changes.
    bool Play(std::string_view state);
    // The playing state; empty before the first Play.
    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }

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

    // Applies the playing state's pose at the current parameters to the bones at once (the
    // engine does it every frame; tools and the wall generator call it to pose on demand).
    void Evaluate();

  private:
    std::vector<std::string> states_;
    std::string current_;
    std::map<int, float> floats_;
    std::map<int, bool> triggers_;
};

}  // namespace pp
