/*
 * Writes the name of each level event into one list as it is raised. The manager-wide event is
 * subscribed for the recorder's whole life, while the nine events of a particular level manager
 * move with Follow, which detaches from the old one first. Names already recorded stay when the
 * manager changes.
 */
#include "game/LevelEventRecorder.h"

#include "core/SingleInstance.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"

namespace pp {

LevelEventRecorder::LevelEventRecorder() {
    // This event is static, so one subscription covers every level manager and Follow need not
    // renew it.
    initializedToken_ = LevelManager::OnLevelManagerInitialized.Add(
        [this] { events_.push_back("OnLevelManagerInitialized"); });
}

LevelEventRecorder::~LevelEventRecorder() {
    // The handlers capture `this`, so they must all be removed before the list they write to is
    // destroyed.
    Detach();
    LevelManager::OnLevelManagerInitialized.Remove(initializedToken_);
}

void LevelEventRecorder::Follow() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->LevelManager()) Follow(*gm->LevelManager());
}

void LevelEventRecorder::Follow(LevelManager& lm) {
    // Without this check a repeated call would do its work for nothing, removing and adding the
    // same nine handlers.
    if (followed_.Get() == &lm) return;
    Detach();
    followed_ = &lm;
    // The handler keeps the bare pointer, so names passed in must outlive it; string literals do.
    auto record = [this](const char* name) { return [this, name] { events_.push_back(name); }; };
    tokens_ = {
        lm.OnGetCurrentLevel.Add(record("OnGetCurrentLevel")),
        lm.OnLevelLoaded.Add(record("OnLevelLoaded")),
        lm.OnLevelChanged.Add(record("OnLevelChanged")),
        lm.OnLevelStarted.Add(record("OnLevelStarted")),
        lm.OnWin.Add(record("OnWin")),
        lm.OnLose.Add(record("OnLose")),
        lm.OnNextLevel.Add(record("OnNextLevel")),
        lm.OnRestartLevel.Add(record("OnRestartLevel")),
        lm.OnIsLevelStartedChange.Add([this](bool started) {
            events_.push_back(started ? "OnIsLevelStartedChange(true)"
                                      : "OnIsLevelStartedChange(false)");
        }),
    };
}

void LevelEventRecorder::Detach() {
    LevelManager* lm = followed_.Get();
    // Tokens are matched by position. An event added to Follow needs its own Remove here and a new
    // count, otherwise no token is removed.
    if (lm && tokens_.size() == 9) {
        lm->OnGetCurrentLevel.Remove(tokens_[0]);
        lm->OnLevelLoaded.Remove(tokens_[1]);
        lm->OnLevelChanged.Remove(tokens_[2]);
        lm->OnLevelStarted.Remove(tokens_[3]);
        lm->OnWin.Remove(tokens_[4]);
        lm->OnLose.Remove(tokens_[5]);
        lm->OnNextLevel.Remove(tokens_[6]);
        lm->OnRestartLevel.Remove(tokens_[7]);
        lm->OnIsLevelStartedChange.Remove(tokens_[8]);
    }
    tokens_.clear();
    followed_.Reset();
}

int LevelEventRecorder::Count(const std::string& event) const {
    int n = 0;
    for (const std::string& e : events_)
        if (e == event) ++n;
    return n;
}

// A linear search keeps the order of first appearance: A, B, A gives (A, 2), (B, 1).
std::vector<std::pair<std::string, int>> LevelEventRecorder::Counts() const {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& e : events_) {
        bool found = false;
        for (auto& [name, count] : out)
            if (name == e) {
                ++count;
                found = true;
            }
        if (!found) out.emplace_back(e, 1);
    }
    return out;
}

}  // namespace pp
