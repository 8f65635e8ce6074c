/*
 * Plays named states on layers and writes the result to the transforms under the object. Play
 * enters a state, LateUpdate moves the clocks of timed clips, and Evaluate then applies the
 * layers: a pose state follows its float parameter, a timed state its layer's clock. Layers are
 * applied from 0 upwards, so where two drive the same property the higher one stands. Names are
 * bound to transforms on the first Evaluate; adding a clip drops the binding and the rest pose,
 * and both are taken again at the next bind.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace pp {

namespace {

// Play grows the layer list up to the index it is given, and this bounds that growth.
constexpr int kMaxLayers = 8;

std::string OwnerName(const Component& c) {
    return c.gameObject() ? c.gameObject()->name() : std::string("?");
}

// Every transform under `root` (itself included) by name; the first in hierarchy order wins.
void IndexByName(Transform& root, std::map<std::string_view, Transform*>& out) {
    // The keys are views into the objects' own names, so the map must not outlive them or a
    // rename.
    out.emplace(root.gameObject()->name(), &root);
    for (Transform* child : root.children())
        IndexByName(*child, out);
}

}  // namespace

Animator::Animator(std::vector<std::string> states) {
    for (std::string& s : states)
        AddState(std::move(s));
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: cheap, and identical everywhere, unlike std::hash.
    uint32_t h = 2166136261u;
    // Unsigned, so bytes above 127 hash the same whether or not plain char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int Animator::IndexOf(std::string_view name) const {
    // Layers remember a state by this index, so states may be appended or refilled but not
    // reordered.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::State& Animator::StateFor(std::string name) {
    int i = IndexOf(name);
    if (i < 0) {
        states_.push_back(State{std::move(name), nullptr, nullptr, {}});
        i = static_cast<int>(states_.size()) - 1;
    }
    // The reference holds only until the next state is added, which may move the vector's storage.
    return states_[i];
}

void Animator::AddState(std::string name) {
    StateFor(std::move(name));
}

void Animator::AddPoseState(std::string name, std::shared_ptr<const PoseClip> clip) {
    State& s = StateFor(std::move(name));
    s.pose = std::move(clip);
    // A state holds one kind of clip. Evaluate looks at the pose first, so a leftover of the other
    // kind would confuse it or Enter's clock.
    s.timed = nullptr;
    s.targets.clear();
    bound_ = false;
    restKnown_ = false;
}

void Animator::AddTimedState(std::string name, std::shared_ptr<const TimedClip> clip) {
    State& s = StateFor(std::move(name));
    s.timed = std::move(clip);
    s.pose = nullptr;
    s.targets.clear();
    bound_ = false;
    restKnown_ = false;
}

bool Animator::HasState(std::string_view name) const {
    return IndexOf(name) >= 0;
}

std::vector<std::string> Animator::states() const {
    std::vector<std::string> out;
    out.reserve(states_.size());
    for (const State& s : states_)
        out.push_back(s.name);
    return out;
}

const PoseClip* Animator::PoseClipOf(std::string_view state) const {
    const int i = IndexOf(state);
    return i < 0 ? nullptr : states_[i].pose.get();
}

bool Animator::Play(std::string_view state) {
    const int i = IndexOf(state);
    if (i < 0) {
        Log::Warning("Animator on '{}': state '{}' could not be found", OwnerName(*this), state);
        return false;
    }
    // Asking again for the state already on layer 0 lets it run on; the overload with a time
    // restarts it.
    if (layers_[0].state != i) Enter(0, i, 0);
    return true;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int i = IndexOf(state);
    if (i < 0 || layer < 0 || layer >= kMaxLayers) {
        Log::Warning("Animator on '{}': state '{}' on layer {} could not be found",
                     OwnerName(*this), state, layer);
        return false;
    }
    if (static_cast<int>(layers_.size()) <= layer) layers_.resize(layer + 1);
    // A start time that is NaN or infinite becomes 0 before it can reach the clock.
    Enter(layer, i, std::isfinite(normalizedTime) ? Clamp01(normalizedTime) : 0.0f);
    return true;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& l = layers_[layer];
    const int previous = l.state;
    l.state = state;
    const TimedClip* timed = states_[state].timed.get();
    // A 2 s clip entered at 0.25 starts at 0.5 s. Pose states do not use the clock.
    l.time = timed ? normalizedTime * timed->length : 0;
    // The layer is already updated, so a handler asking for the current state gets the new one.
    // Re-entering the same state raises neither event.
    if (previous >= 0 && previous != state) OnStateExit.Raise(states_[previous].name, layer);
    if (previous != state) OnStateEnter.Raise(states_[state].name, layer);
}

const std::string& Animator::currentState() const {
    // Gives the returned reference something lasting to point to when no state is playing.
    static const std::string none;
    const int i = layers_[0].state;
    return i < 0 ? none : states_[i].name;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const Layer& l = layers_[layer];
    const TimedClip* timed = l.state >= 0 ? states_[l.state].timed.get() : nullptr;
    if (!timed || timed->length <= 0) return 0;
    // A 2 s loop whose clock stands at 5 s reports 0.5.
    if (timed->loop) return std::fmod(l.time, timed->length) / timed->length;
    return Clamp01(l.time / timed->length);
}

bool Animator::IsFinished(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    const Layer& l = layers_[layer];
    const TimedClip* timed = l.state >= 0 ? states_[l.state].timed.get() : nullptr;
    // LateUpdate stops the clock of a clip that does not loop exactly at its length, so this
    // comparison holds from then on. Loops and pose states never finish.
    return timed && !timed->loop && l.time >= timed->length;
}

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    // A parameter that was never set reads as 0, which puts a pose clip at its start.
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(StringToHash(name));
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(StringToHash(name));
    if (it == triggers_.end() || !it->second) return false;
    // Reading the trigger clears it, so one setting is answered with true once.
    it->second = false;
    return true;
}

void Animator::Rebind() {
    // Takes the pose the objects have right now as the new rest pose.
    Bind(true);
}

void Animator::Bind(bool captureRest) {
    if (!gameObject()) return;
    Transform& root = transform();
    // Rest is captured on request or when unknown. Otherwise only the transforms are looked up
    // again, since bones in mid-animation would give a false rest.
    const bool capture = captureRest || !restKnown_;
    std::map<std::string_view, Transform*> byName;
    IndexByName(root, byName);
    for (State& s : states_) {
        std::vector<std::string_view> names;
        if (s.pose)
            for (const std::string& b : s.pose->bones)
                names.push_back(b);
        if (s.timed)
            for (const TimedTrack& t : s.timed->tracks)
                names.push_back(t.target);
        s.targets.resize(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            Transform* t = nullptr;
            // An empty name means the animator's own object, a name with a slash is a path from
            // it, and a plain name is found at any depth.
            if (names[i].empty())
                t = &root;
            else if (names[i].find('/') != std::string_view::npos)
                t = root.Find(names[i]);
            else if (auto it = byName.find(names[i]); it != byName.end())
                t = it->second;
            if (!t)
                Log::Warning("Animator on '{}': state '{}' animates '{}', which is not under it",
                             OwnerName(*this), s.name, names[i]);
            // A target that was not found keeps its slot as null, so the indices still match the
            // clip's bones or tracks.
            s.targets[i].transform = t;
            if (capture && t) {
                s.targets[i].restPosition = t->localPosition();
                s.targets[i].restRotation = t->localRotation();
            }
        }
    }
    bound_ = true;
    restKnown_ = true;
}

void Animator::ResetToRest() {
    if (!restKnown_) return;
    if (!bound_) Bind(false);
    // Only the targets of pose states go back; what timed clips moved stays where it is.
    for (State& s : states_)
        if (s.pose)
            for (const Target& t : s.targets)
                if (t.transform)
                    t.transform->SetLocalPositionAndRotation(t.restPosition, t.restRotation);
}

void Animator::ApplyPose(State& s) {
    const PoseClip& clip = *s.pose;
    // The blend below reads key k + 1, which needs at least two keys.
    if (clip.keys.size() < 2) return;
    size_t k = 0;
    float w = 0;
    clip.Locate(GetFloat(clip.parameter), k, w);
    const PoseKey& a = clip.keys[k];
    const PoseKey& b = clip.keys[k + 1];
    // The shortest list decides, so a key with too few rotations leaves the remaining bones
    // untouched.
    const size_t n = std::min({s.targets.size(), a.rotations.size(), b.rotations.size()});
    for (size_t i = 0; i < n; ++i) {
        Transform* t = s.targets[i].transform;
        if (!t) continue;
        // Starting from rest each time keeps offsets from piling up over frames. Only the root is
        // shifted: offsets of 0 and 2 at weight 0.25 add 0.5.
        Vec3 position = s.targets[i].restPosition;
        if (i == 0) position += a.rootOffset + (b.rootOffset - a.rootOffset) * w;
        t->SetLocalPositionAndRotation(position, Quat::Slerp(a.rotations[i], b.rotations[i], w));
    }
}

void Animator::ApplyTimed(State& s, float seconds) {
    const TimedClip& clip = *s.timed;
    const size_t n = std::min(s.targets.size(), clip.tracks.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* t = s.targets[i].transform;
        if (!t) continue;
        const TimedTrack& track = clip.tracks[i];
        Quat q;
        const Vec3 v =
            SampleTrack(track, seconds, track.property == TrackProperty::Rotation ? &q : nullptr);
        switch (track.property) {
            case TrackProperty::Position:
                t->SetLocalPosition(v);
                break;
            case TrackProperty::Rotation:
                t->SetLocalRotation(q);
                break;
            case TrackProperty::Scale:
                t->SetLocalScale(v);
                break;
        }
    }
}

void Animator::Evaluate() {
    if (!enabled()) return;
    if (!bound_) Bind(false);
    for (const Layer& l : layers_) {
        if (l.state < 0) continue;
        State& s = states_[l.state];
        if (s.pose)
            ApplyPose(s);
        else if (s.timed) {
            float seconds = l.time;
            // A loop of length 0 skips the remainder, which would be NaN.
            if (s.timed->loop && s.timed->length > 0) seconds = std::fmod(seconds, s.timed->length);
            ApplyTimed(s, seconds);
        }
    }
}

void Animator::LateUpdate() {
    const float dt = Time::deltaTime() * speed;
    for (Layer& l : layers_) {
        if (l.state < 0) continue;
        const TimedClip* timed = states_[l.state].timed.get();
        if (!timed) continue;
        // The clock of a loop runs past the length and is wrapped where it is read; the stored
        // value is cut back only after 1000 rounds.
        l.time += dt;
        if (!timed->loop)
            l.time = std::min(l.time, timed->length);
        else if (timed->length > 0 && l.time > 1000 * timed->length)
            l.time = std::fmod(l.time, timed->length);  // keep float precision on long loops
    }
    // Comes after the clocks have moved, so the pose shown belongs to this frame's time.
    Evaluate();
}

}  // namespace pp
