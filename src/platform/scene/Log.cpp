/*
 * Sends each log entry, escaped once, to the active captures or else to stderr, and also to the
 * log file if one is open. One mutex guards the shared state, including the chain of captures that
 * runs from the innermost outwards. It is not recursive, so code holding it must not log through
 * Log.
 */
#include "platform/scene/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/files/AppendFile.h"
#include "platform/scene/LogEscape.h"

namespace pp {

namespace {

struct LogState {
    std::mutex mutex;
    AppendFile file;
    bool fileFailed = false;  // a write to the file failed: said once on stderr
    LogLevel stderrLevel = LogLevel::Info;
    ScopedLogCapture* capture = nullptr;  // innermost; each links to the one it hides
};

LogState& state() {
    static LogState* s = new LogState;  // usable from static destructors
    return *s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const std::string escaped = EscapeForLog(message);
    std::string line = Prefix(level);
    line.append(escaped);
    line.push_back('\n');
    if (s.capture) {
        // Nested captures each get the entry, so an outer one also sees what was written during an
        // inner one.
        for (ScopedLogCapture* c = s.capture; c; c = c->previous_)
            c->entries_.push_back({level, escaped});
    } else if (level >= s.stderrLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (s.file.isOpen() && !s.file.Append(line) && !s.fileFailed) {
        s.fileFailed = true;
        // Written straight to stderr, as calling Error here would lock the mutex again. The flag
        // keeps a failing file from repeating this for every entry until SetFile resets it.
        const std::string note = "[error] " + EscapeForLog(s.file.error()) + "\n";
        std::fwrite(note.data(), 1, note.size(), stderr);
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    // Carries the reason out of the locked block, since Error below takes the same mutex.
    std::string refusal;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        s.file.Close();
        s.fileFailed = false;
        if (path.empty() || s.file.Open(path)) return true;
        refusal = s.file.error();
    }
    Error("No log file this run: {}", refusal);
    return false;
}

void Log::SetStderrLevel(LogLevel minimum) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

ScopedLogCapture::ScopedLogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    previous_ = s.capture;
    s.capture = this;
}

// Walks the links themselves, so the head and a middle entry unlink alike: with C over B over A,
// ending B first makes C point to A.
ScopedLogCapture::~ScopedLogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Captures normally end in reverse order; unlink from anywhere to stay safe if not.
    for (ScopedLogCapture** p = &s.capture; *p; p = &(*p)->previous_) {
        if (*p == this) {
            *p = previous_;
            break;
        }
    }
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace pp
