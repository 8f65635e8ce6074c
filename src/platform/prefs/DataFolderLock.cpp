/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open for as long
 * as the lock is wanted. Acquire starts from Refused and changes the state only where it knows
 * better, so its early returns carry both a state and a reason. Moving hands the descriptor over,
 * leaving one object to close it.
 */
#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/PlainFile.h"

namespace pp {
namespace {

bool FolderRefusesNewFiles(int error) {
    return error == EACCES || error == EROFS || error == EPERM;
}

}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const std::filesystem::path file = folder / kDataFolderLockName;
    lock.state_ = State::Refused;
    std::string error;
    int fd = OpenPlainFile(file, O_RDWR | O_CREAT, error);
    if (fd < 0 && FolderRefusesNewFiles(errno)) {
        // A read-only folder may still hold the lock file of an earlier run: a shared view of it
        // is enough to take the lock.
        fd = OpenPlainFile(file, O_RDONLY, error);
        // Only a missing lock file means Unavailable; other failures of this second open stay
        // Refused.
        if (fd < 0 && errno == ENOENT) {
            lock.state_ = State::Unavailable;
            lock.reason_ = folder.string() + " is read-only and holds no lock file";
            return lock;
        }
    }
    if (fd < 0) {
        lock.reason_ = error;
        return lock;
    }
    // LOCK_NB makes flock fail at once with EWOULDBLOCK, instead of waiting, when the lock is held
    // elsewhere.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int flockError = errno;
        ::close(fd);
        if (flockError == EWOULDBLOCK) {
            lock.state_ = State::InUse;
            lock.reason_ = "another copy of the game is using " + folder.string();
        } else {
            lock.reason_ = "cannot lock " + file.string() + ": " + std::strerror(flockError);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

// The -1 left in the source keeps its destructor from closing the descriptor now owned here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      reason_(std::move(other.reason_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

}  // namespace pp
