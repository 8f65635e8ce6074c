#pragma once
// A thread of its own that cuts moves' walls from poses the main thread took, so a level finds
// its move's walls ready instead of cutting them in its first frame. It sees nothing of the
// scene: poses in, shapes and meshes out, the same to the bit as a cut on the main thread.
// Jobs run in the order queued; one not started yet can be taken back and cut by the caller;
// the destructor lets the job in hand finish, drops the others and joins.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "content/StencilCatalogue.h"

namespace pp {

class WallCutWorker {
  public:
    // Cuts the walls of a move from the poses of each (with the cutter of the thread it runs on).
    using CutMove = std::function<std::vector<WallTemplateShape>(WallCutter&, PlayerMode,
                                                                 const std::vector<WallPoses>&)>;

    explicit WallCutWorker(CutMove cut);
    ~WallCutWorker();
    WallCutWorker(const WallCutWorker&) = delete;
    WallCutWorker& operator=(const WallCutWorker&) = delete;

    void Queue(PlayerMode mode, std::vector<WallPoses> walls);
    // Queued, being cut or cut and not taken yet.
    bool Holds(PlayerMode mode) const;
    // The walls of `mode`: waits while the thread cuts them; a job not started yet is taken back
    // and cut with `here` on the calling thread. Nothing when `mode` was never queued.
    std::optional<std::vector<WallTemplateShape>> Take(PlayerMode mode, WallCutter& here);
    // Forgets the moves cut and not taken yet.
    void DropFinished();
    // Moves cut on the thread so far, and taken back by Take and cut by its caller.
    size_t cutCount() const;
    size_t takenBackCount() const;

  private:
    struct Job {
        PlayerMode mode;
        std::vector<WallPoses> walls;
    };
    void Run();

    CutMove cut_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::optional<PlayerMode> inHand_;
    std::map<PlayerMode, std::vector<WallTemplateShape>> finished_;
    size_t cutCount_ = 0;
    size_t takenBack_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything it reads is there
};

}  // namespace pp
