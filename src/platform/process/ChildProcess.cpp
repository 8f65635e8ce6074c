#include "platform/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/scene/Log.h"

extern char** environ;

namespace pp {
namespace {

ChildEnd FromStatus(int status) {
    ChildEnd end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

}  // namespace

std::string DescribeChildEnd(const ChildEnd& end) {
    if (end.signal != 0)
        return "signal " + std::to_string(end.signal) + " (" + ::strsignal(end.signal) + ")";
    return "exit code " + std::to_string(end.exitCode);
}

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& outFile,
                                                const std::filesystem::path& errFile,
                                                std::string& error) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), kFlags, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), kFlags, 0600);
    std::vector<std::string> copies;
    copies.reserve(arguments.size() + 1);
    copies.push_back(program);
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        error = "cannot start " + program + ": " + std::strerror(failed);
        return std::nullopt;
    }
    return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), end_(other.end_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (pid_ > 0 && !end_) {
            Signal(SIGKILL);
            Wait();
        }
        pid_ = std::exchange(other.pid_, -1);
        end_ = other.end_;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0 || end_) return;
    Signal(SIGKILL);
    Wait();
}

std::optional<ChildEnd> ChildProcess::Poll() {
    if (end_ || pid_ <= 0) return end_;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        end_ = FromStatus(status);
    } else if (done < 0 && errno != EINTR) {
        Log::Error("Lost the child process {}: {}", pid_, std::strerror(errno));
        end_ = ChildEnd{};
    }
    return end_;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0 && !end_) ::kill(pid_, signal);
}

ChildEnd ChildProcess::Wait() {
    while (!end_ && pid_ > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, 0);
        if (done == pid_) {
            end_ = FromStatus(status);
        } else if (done < 0 && errno != EINTR) {
            Log::Error("Lost the child process {}: {}", pid_, std::strerror(errno));
            end_ = ChildEnd{};
        }
    }
    return end_.value_or(ChildEnd{});
}

std::string ThisProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::Error("Cannot read this program's own path: {}", ec.message());
        return {};
    }
    return self.string();
}

}  // namespace pp
