#include "platform/prefs/BackgroundCheckpoint.h"

#include <sqlite3.h>

#include <utility>

namespace pp {

BackgroundCheckpoint::BackgroundCheckpoint(std::filesystem::path file) : file_(std::move(file)) {}

BackgroundCheckpoint::~BackgroundCheckpoint() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        asked_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

void BackgroundCheckpoint::Request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        asked_ = true;
        // Started by the first request: a run that never loads a scene has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundCheckpoint::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return !asked_ && !running_; });
}

std::string BackgroundCheckpoint::TakeFailure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failure_, {});
}

int BackgroundCheckpoint::completed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_;
}

void BackgroundCheckpoint::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || asked_; });
        if (stopping_) break;
        asked_ = false;
        running_ = true;
        lock.unlock();
        Fold();
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    idle_.notify_all();
}

void BackgroundCheckpoint::Fold() {
    std::string failure;
    if (db_ == nullptr) {
        // The same file the main connection opened, resolved and checked by it already.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            failure = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
        } else {
            // Closing this connection must never fold or delete the log: the main one owns it.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // A connection finds the file's log at its first read; until then a checkpoint
            // has nothing to fold.
            if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                             nullptr) != SQLITE_OK) {
                failure = sqlite3_errmsg(db_);
                sqlite3_close_v2(db_);
                db_ = nullptr;
            }
        }
    }
    if (db_ != nullptr) {
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure = sqlite3_errmsg(db_);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure.empty())
        ++completed_;
    else
        failure_ = std::move(failure);
}

}  // namespace pp
