#pragma once
// Folds a save's write-ahead log back into the file on a thread of its own, through a
// connection of its own. The fold syncs the log and the file to the disk, which at a scene load
// stalled the main thread for milliseconds; the main connection's writes never wait for it
// (a passive checkpoint takes what the log holds and leaves the writer be).

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace pp {

class BackgroundCheckpoint {
  public:
    explicit BackgroundCheckpoint(std::filesystem::path file);
    // Finishes the fold in hand, then closes its connection.
    ~BackgroundCheckpoint();
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    // Asks for a fold; one already asked for and not started covers this one.
    void Request();
    // Waits until no fold is asked for or running.
    void Wait();
    // What the latest failed fold met, once ("" when none failed since the last call). A file
    // another program holds is no failure: the next fold catches up.
    std::string TakeFailure();
    // Folds that ran to the end.
    int completed() const;

  private:
    void Run();
    void Fold();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // the worker's own, opened at its first fold
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool asked_ = false, running_ = false, stopping_ = false;
    int completed_ = 0;
    std::string failure_;
    std::thread thread_;
};

}  // namespace pp
