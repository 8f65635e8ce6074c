#pragma once
// The development log: information, warning, error. Written to stderr and, once a file is set,
// to that file. Tests capture entries with ScopedLogCapture. Every entry is escaped (see
// EscapeForLog), so it is one line of valid UTF-8 wherever it goes.

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Also append to this file (created if missing). Empty path stops file logging. A path that
    // is not a plain file (a pipe, a link, a folder) is not used: false, and an error says why.
    static bool SetFile(const std::filesystem::path& path);
    // Entries below this level are not written to stderr (captures and the file get everything).
    static void SetStderrLevel(LogLevel minimum);
};

// Collects every entry written while it lives; stderr output is suppressed meanwhile.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> entries_;
    ScopedLogCapture* previous_ = nullptr;
};

}  // namespace pp
