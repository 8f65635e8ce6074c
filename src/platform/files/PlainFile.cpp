/*
 * Classifies what sits at a path and opens it only if it is a regular file. Looking at a path uses
 * lstat, while opening checks the descriptor itself, so the final decision rests on what was
 * really opened. The path is looked at again only after a failed open, to word the error.
 */
#include "platform/files/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pp {
namespace {

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::Link;
    if (S_ISFIFO(mode)) return FileKind::Pipe;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    // Character and block devices end up here, as does any mode the tests above do not match.
    return FileKind::Device;
}

// Sets `error` only when lstat fails; otherwise the caller's value is left alone.
FileKind Look(const std::filesystem::path& path, int& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        error = errno;
        return error == ENOENT ? FileKind::Absent : FileKind::Unreadable;
    }
    return KindOfMode(info.st_mode);
}

std::string Refusal(const std::filesystem::path& path, FileKind kind) {
    return path.string() + " is " + DescribeFileKind(kind) + ", not a file";
}

}  // namespace

FileKind KindOfFile(const std::filesystem::path& path) {
    int error = 0;
    return Look(path, error);
}

const char* DescribeFileKind(FileKind kind) {
    switch (kind) {
        case FileKind::Absent:
            return "absent";
        case FileKind::Regular:
            return "a file";
        case FileKind::Directory:
            return "a folder";
        case FileKind::Link:
            return "a symbolic link";
        case FileKind::Pipe:
            return "a named pipe";
        case FileKind::Socket:
            return "a socket";
        case FileKind::Device:
            return "a device";
        case FileKind::Unreadable:
            return "out of reach";
    }
    return "unknown";
}

std::string NotAPlainFile(const std::filesystem::path& path) {
    int error = 0;
    const FileKind kind = Look(path, error);
    // An absent path passes because the caller may be about to create the file.
    if (kind == FileKind::Absent || kind == FileKind::Regular) return {};
    if (kind == FileKind::Unreadable) {
        return "cannot look at " + path.string() + ": " + std::strerror(error);
    }
    return Refusal(path, kind);
}

int OpenPlainFile(const std::filesystem::path& path, int flags, std::string& error) {
    // With O_NONBLOCK, opening a pipe returns at once: write-only with no reader fails with ENXIO,
    // while read-only succeeds and is refused by the fstat check below. The mode matters only when
    // `flags` hold O_CREAT, and the umask still applies.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved at once, because the lstat inside KindOfFile may overwrite errno.
        const int openError = errno;
        // ELOOP is what O_NOFOLLOW gives for a link; EISDIR and ENXIO (a socket) name the kind.
        const FileKind kind = KindOfFile(path);
        // A regular, absent or unreadable path does not explain the failure by its kind, so the
        // system's own reason is given, such as a permission refused.
        if (kind != FileKind::Absent && kind != FileKind::Regular && kind != FileKind::Unreadable) {
            error = Refusal(path, kind);
        } else {
            error = "cannot open " + path.string() + ": " + std::strerror(openError);
        }
        errno = openError;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int statError = errno;
        error = "cannot look at " + path.string() + ": " + std::strerror(statError);
        ::close(fd);
        // close may change errno, so the fstat failure is put back for the caller.
        errno = statError;
        return -1;
    }
    // Catches what opens without an error, such as a folder opened read-only or a device.
    if (!S_ISREG(info.st_mode)) {
        error = Refusal(path, KindOfMode(info.st_mode));
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace pp
