/*
 * Cuts moves' walls on one background thread, in the order queued, and keeps each result until it
 * is claimed. A job passes from queue_ through inHand_ to finished_, all guarded by mutex_, which
 * is released during the cut itself so callers can go on queueing and asking. Take gets a move out
 * of whichever of these stages it has reached.
 */
#include "content/WallCutWorker.h"

#include <algorithm>
#include <utility>

namespace pp {

WallCutWorker::WallCutWorker(CutMove cut) : cut_(std::move(cut)) {}

WallCutWorker::~WallCutWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep. A cut already running is completed before the join returns.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WallCutWorker::Queue(PlayerMode mode, std::vector<WallPoses> walls) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        queue_.push_back({mode, std::move(walls)});
        // Started with the first job: a run that never cuts ahead has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool WallCutWorker::Holds(PlayerMode mode) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inHand_ == mode || finished_.count(mode) ||
           std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.mode == mode; });
}

// With A in hand and B, C queued, taking C cuts it on the calling thread with `here`, while taking
// A blocks until the worker is done with it.
std::optional<std::vector<WallTemplateShape>> WallCutWorker::Take(PlayerMode mode,
                                                                  WallCutter& here) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.mode == mode; });
    if (queued != queue_.end()) {
        // Not started: quicker cut here than waited for behind the others.
        Job job = std::move(*queued);
        queue_.erase(queued);
        ++takenBack_;
        lock.unlock();
        return cut_(here, job.mode, job.walls);
    }
    // A move never queued passes straight through and yields nullopt, which leaves the caller to
    // pose and cut it.
    done_.wait(lock, [&] { return inHand_ != mode; });
    const auto found = finished_.find(mode);
    if (found == finished_.end()) return std::nullopt;
    std::vector<WallTemplateShape> shapes = std::move(found->second);
    finished_.erase(found);
    return shapes;
}

// Queued moves and the one in hand are kept, so their results still arrive afterwards.
void WallCutWorker::DropFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.clear();
}

size_t WallCutWorker::cutCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cutCount_;
}

size_t WallCutWorker::takenBackCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return takenBack_;
}

void WallCutWorker::Run() {
    WallCutter cutter;  // this thread's own grid
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        inHand_ = job.mode;
        lock.unlock();
        std::vector<WallTemplateShape> shapes = cut_(cutter, job.mode, job.walls);
        lock.lock();
        // Stored before inHand_ is cleared, under one lock, so Holds and Take never find the move
        // in neither place.
        finished_[job.mode] = std::move(shapes);
        inHand_.reset();
        ++cutCount_;
        done_.notify_all();
    }
}

}  // namespace pp
