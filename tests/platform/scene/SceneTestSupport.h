#pragma once
// Shared helpers for the scene engine tests: a component that records its life-cycle calls.

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace pp::scene_test {

using Journal = std::vector<std::string>;

// Logs "<object name>.<Hook>" into a journal shared by every recorder of a test.
class Recorder : public Cloneable<Recorder> {
  public:
    Recorder() = default;
    explicit Recorder(Journal* journal, bool logUpdates = false)
        : journal_(journal), logUpdates_(logUpdates) {}

    Journal* journal_ = nullptr;
    bool logUpdates_ = false;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (logUpdates_) Note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (logUpdates_) Note("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logUpdates_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (journal_) journal_->push_back(gameObject()->name() + "." + hook);
    }
};

// Entries of `journal` that end with ".<hook>", in order.
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal out;
    const std::string suffix = "." + hook;
    for (const std::string& e : journal)
        if (e.size() > suffix.size() &&
            e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

// Index of `entry` in `journal`, or -1.
inline int IndexOf(const Journal& journal, const std::string& entry) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<int>(i);
    return -1;
}

}  // namespace pp::scene_test
