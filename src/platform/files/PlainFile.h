#pragma once
// The game's own files (save, log, analytics, lock) are plain files in its data folder. Anything
// else planted under one of their names (a named pipe, a link, a folder, a device) is refused by
// name, never followed or waited on: opening a pipe blocks until someone reads it, and a link
// would send the game's writes wherever it points.

#include <filesystem>
#include <string>

namespace pp {

enum class FileKind { Absent, Regular, Directory, Link, Pipe, Socket, Device, Unreadable };

// What is at `path` itself (a link is not followed). Unreadable: the folder cannot be searched.
FileKind KindOfFile(const std::filesystem::path& path);

// "a named pipe", "a symbolic link", ... for a kind that is not a plain file.
const char* DescribeFileKind(FileKind kind);

// Empty when `path` is absent or a plain file, else why it cannot be used, naming it
// ("<path> is a named pipe, not a file").
std::string NotAPlainFile(const std::filesystem::path& path);

// open(2) of `path` with `flags` (O_WRONLY | O_APPEND | O_CREAT ...), never following a link at
// the path and never blocking on a pipe; anything but a plain file is refused. Returns the
// descriptor (close-on-exec, in blocking mode), or -1 with `error` naming the file and why, and
// errno set: open's own (ELOOP for a link), or EINVAL for something that opened but is no file.
int OpenPlainFile(const std::filesystem::path& path, int flags, std::string& error);

}  // namespace pp
