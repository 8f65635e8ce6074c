/*
 * Appends text to a file through a descriptor it owns, keeping a running byte count to decide when
 * to rotate. Open sets the path, limit and starting count; Append then rotates first if the new
 * text would pass the limit, and writes after that. A failed rotation leaves no descriptor, so
 * later appends fail until Open succeeds again.
 */
#include "platform/files/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/PlainFile.h"

namespace pp {

AppendFile::~AppendFile() {
    Close();
}

// The source is left with -1, so only one object closes the descriptor.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      maxBytes_(other.maxBytes_),
      size_(other.size_),
      error_(std::move(other.error_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        maxBytes_ = other.maxBytes_;
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

bool AppendFile::Open(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    Close();
    path_ = path;
    maxBytes_ = maxBytes;
    error_.clear();
    fd_ = OpenPlainFile(path, O_WRONLY | O_APPEND | O_CREAT, error_);
    if (fd_ < 0) return false;
    struct stat info {};
    // Bytes already in the file count towards the limit.
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendFile::Rotate() {
    Close();
    const std::filesystem::path previous = PreviousFileName(path_);
    if (::rename(path_.c_str(), previous.c_str()) != 0) {
        error_ = "cannot move " + path_.string() + " to " + previous.string() + ": " +
                 std::strerror(errno);
        return false;
    }
    fd_ = OpenPlainFile(path_, O_WRONLY | O_APPEND | O_CREAT, error_);
    size_ = 0;
    return fd_ >= 0;
}

bool AppendFile::Append(std::string_view text) {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "no file is open";
        return false;
    }
    // With a limit of 1000 and 990 bytes held, 10 more still fit but 20 rotate first. An empty
    // file is not rotated, so a text longer than the limit is still written whole.
    if (maxBytes_ > 0 && size_ > 0 && size_ + text.size() > maxBytes_ && !Rotate()) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that takes nothing sets no errno, so it is reported as a full disk. size_
            // still holds the length before this call, which makes it the point to cut back to; if
            // the cut fails, the leftover bytes are counted.
            error_ =
                "cannot write " + path_.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            // A line cut short would run into the next one.
            if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) size_ += written;
            return false;
        }
    }
    size_ += written;
    return true;
}

// Only the last extension is kept at the end: "a.tar.gz" becomes "a.tar.previous.gz". Staying in
// the same folder lets rename move the file.
std::filesystem::path PreviousFileName(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + ".previous" + file.extension().string());
}

}  // namespace pp
