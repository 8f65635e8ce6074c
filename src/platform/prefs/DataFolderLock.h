#pragma once
// One running game per data folder: an advisory lock on "posepass.lock" inside it, held for the
// life of this object and dropped by the system if the process dies.

#include <filesystem>
#include <string>

namespace pp {

class DataFolderLock {
  public:
    enum class State {
        Held,         // this process owns the folder
        InUse,        // another process holds the lock
        Refused,      // the lock file cannot be used (a link, a pipe, a folder, an I/O error)
        Unavailable,  // a read-only folder without a lock file: nothing here can be written
    };

    // Tries once, without waiting. `reason` says why when the state is not Held.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

inline constexpr const char* kDataFolderLockName = "posepass.lock";

}  // namespace pp
