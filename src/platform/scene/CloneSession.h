#pragma once
// The bookkeeping of one Instantiate: which original object became which copy, and which
// ObjectPtr members the copied components hold. Once the tree is copied, Finish points every
// noted pointer that pointed into the original tree at the copy's counterpart. Engine-internal.

#include <utility>
#include <vector>

namespace pp {

class Component;
class GameObject;

class CloneSession {
  public:
    // Becomes the session that ObjectPtr copies report to, until Finish.
    CloneSession();
    ~CloneSession();
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    // One object of the tree and its copy: the objects, their transforms, and their components
    // in order (the copy holds them in the same order, without the original's destroyed ones).
    void Pair(const GameObject& original, GameObject& copy);
    void Pair(const Component& original, Component& copy);
    // A part of the tree left out of the copy: pointers into it become null.
    void LeaveOut(const GameObject& original);
    // Remaps the noted pointers and stops taking notes.
    void Finish();

    static CloneSession* Current() { return current_; }
    void Note(void** slot) { slots_.push_back(slot); }

  private:
    std::vector<std::pair<const void*, void*>> pairs_;  // original address, copy address
    std::vector<void**> slots_;
    CloneSession* previous_ = nullptr;
    bool finished_ = false;
    static thread_local CloneSession* current_;
};

}  // namespace pp
