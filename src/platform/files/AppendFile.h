#pragma once
// A file the game only ever appends whole lines to (the log, the analytics events), opened as a
// plain file (see OpenPlainFile). With a size limit, a file that would pass it is renamed to its
// previous name (replacing the one before) and a fresh one started: the newest lines are kept,
// and the pair never holds much more than twice the limit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pp {

class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens `path` for appending, creating it. `maxBytes` 0: no limit. False, with error() set,
    // when the file cannot be used.
    bool Open(const std::filesystem::path& path, std::uintmax_t maxBytes = 0);
    void Close();
    // Writes `text` at the end; on failure none of it stays in the file and error() says why.
    // This process is taken to be the file's only writer (the data folder is locked).
    bool Append(std::string_view text);

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    bool Rotate();

    int fd_ = -1;
    std::filesystem::path path_;
    std::uintmax_t maxBytes_ = 0;
    std::uintmax_t size_ = 0;
    std::string error_;
};

// Where a file goes when it is rotated: "analytics.jsonl" -> "analytics.previous.jsonl".
std::filesystem::path PreviousFileName(const std::filesystem::path& file);

}  // namespace pp
