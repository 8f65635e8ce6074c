#include "platform/scene/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace pp {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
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
    std::string line = Prefix(level);
    line.append(message);
    line.push_back('\n');
    if (s.capture) {
        for (ScopedLogCapture* c = s.capture; c; c = c->previous_)
            c->entries_.push_back({level, std::string(message)});
    } else if (level >= s.stderrLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (s.file.is_open()) {
        s.file << line;
        s.file.flush();
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    if (!path.empty()) s.file.open(path, std::ios::app);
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
