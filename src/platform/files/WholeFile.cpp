#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pp {
namespace {

namespace fs = std::filesystem;

// Temporary names tried before giving up (another writer may be using one at the same moment).
constexpr int kTemporaryNameAttempts = 100;

std::string Reason(int err) {
    return std::strerror(err);
}

// Every byte, through short writes and interrupted calls. 0, or the errno that stopped it.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // a device that takes nothing would loop here forever
        at += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// close() reports what the write-back found (a network file system, a full disk): it counts.
int CloseChecked(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

bool WriteStraight(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    const int written = WriteAll(fd, bytes);
    const int closed = CloseChecked(fd);
    if (written != 0 || closed != 0) {
        error = Reason(written != 0 ? written : closed);
        return false;
    }
    return true;
}

bool WriteReplacing(const fs::path& path, std::span<const uint8_t> bytes, const struct stat* old,
                    std::string& error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temporary;
    int fd = -1, err = EEXIST;
    for (int attempt = 0; fd < 0 && err == EEXIST && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) +
                              "-" + std::to_string(attempt) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        err = fd < 0 ? errno : 0;
    }
    // A file the player may write in a folder they may not add to: all that is left is in place.
    if (fd < 0 && old && err == EACCES) return WriteStraight(path, bytes, error);
    if (fd < 0) {
        error = Reason(err);
        return false;
    }
    // A file written again keeps who may read it.
    if (old) ::fchmod(fd, old->st_mode & 07777);
    err = WriteAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;  // a full disk may only show here
    const int closed = CloseChecked(fd);
    if (err == 0) err = closed;
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        error = Reason(err);
        return false;
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return WriteReplacing(path, bytes, nullptr, error);
    if (S_ISDIR(st.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode)) return WriteStraight(path, bytes, error);
    // Through a link, the file it names is replaced, not the link.
    std::error_code ec;
    const fs::path target = fs::is_symlink(path, ec) ? fs::canonical(path, ec) : path;
    return WriteReplacing(ec ? path : target, bytes, &st, error);
}

}  // namespace pp
