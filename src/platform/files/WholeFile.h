#pragma once
// Writing a file the player asked for (a screenshot) so that it is either all there or not there.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pp {

// Writes `bytes` as the whole file at `path`. A regular file (or a new one) is written beside it
// under a temporary name, synced, then renamed over it: a full disk or a file size limit leaves
// the old file (or none), never a truncated one. A device or a pipe (/dev/stdout, a FIFO) is
// written straight, as there is nothing to rename over. False with `error` set to the reason in
// the system's words ("No space left on device").
bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    std::string& error);

}  // namespace pp
