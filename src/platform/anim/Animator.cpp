#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: cheap, and identical everywhere, unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddState(std::string name) {
    if (!HasState(name)) states_.push_back(std::move(name));
}

bool Animator::HasState(std::string_view name) const {
    return std::find(states_.begin(), states_.end(), name) != states_.end();
}

bool Animator::Play(std::string_view state) {
    if (!HasState(state)) {
        Log::Warning("Animator on '{}': state '{}' could not be found",
                     gameObject() ? gameObject()->name() : std::string("?"), state);
        return false;
    }
    current_ = std::string(state);
    return true;
}

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(StringToHash(name));
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(StringToHash(name));
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::Evaluate() {
    // States are names only until pose clips exist.
}

}  // namespace pp
