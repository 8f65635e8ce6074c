/*
 * Runs another program through fork and execv and follows it until waitpid reaps it. Start hands
 * back an object holding the pid; Poll and Wait turn the wait status into end_. Once end_ is set,
 * the pid is neither signalled nor waited on again, since the system may give a reaped pid to
 * another process. Destruction and move assignment kill and reap a child whose end is not yet
 * recorded.
 */
#include "platform/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/scene/Log.h"

namespace pp {
namespace {

// An exit with code 3 gives {3, 0}; a death by SIGKILL gives {-1, 9}, so the default -1 keeps
// Succeeded() false for it.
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
    // Everything the child needs is made before the fork: after it, only calls safe there.
    std::vector<std::string> copies;
    copies.reserve(arguments.size() + 1);
    copies.push_back(program);
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `copies`, which must not grow or change until the
    // exec; execv needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = outFile.string(), err = errFile.string();
    // The exec's failure comes back through this pipe; a successful exec closes it empty.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot start ") + program + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("cannot start ") + program + ": " + std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        // A parent killed outright (SIGKILL, a crash) takes its runs with it: each is asked to
        // stop as if it had been, instead of playing on for minutes with nobody to read it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect, and then no signal would ever come. A
        // changed parent pid shows that.
        if (::getppid() != parent) ::_exit(127);
        constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC;
        const int in = ::open("/dev/null", O_RDONLY);
        const int o = ::open(out.c_str(), kFlags, 0600);
        const int e = ::open(err.c_str(), kFlags, 0600);
        if (in >= 0 && o >= 0 && e >= 0 && ::dup2(in, STDIN_FILENO) >= 0 &&
            ::dup2(o, STDOUT_FILENO) >= 0 && ::dup2(e, STDERR_FILENO) >= 0)
            ::execv(argv[0], argv.data());
        // Reached only when an open, dup2 or execv failed, since a successful execv does not
        // return.
        const int why = errno;
        (void)!::write(report[1], &why, sizeof why);
        ::_exit(127);
    }
    ::close(report[1]);
    int why = 0;
    ssize_t got = 0;
    // Blocks until the child execs or exits. The parent's own write end had to be closed first, or
    // the read would never meet the end of the pipe.
    do {
        got = ::read(report[0], &why, sizeof why);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // A whole errno means the program never ran. The child is reaped here because no object is
    // handed out that could do it later.
    if (got == static_cast<ssize_t>(sizeof why)) {
        ::waitpid(pid, nullptr, 0);
        error = "cannot start " + program + ": " + std::strerror(why);
        return std::nullopt;
    }
    return ChildProcess(pid);
}

// The source's pid becomes -1, so its destructor leaves the moved child alone.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), end_(other.end_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // Overwriting pid_ would lose the child held so far, so it is ended and reaped first.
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
        // No status can be had any more, for instance on ECHILD. The default end (-1, signal 0)
        // counts as not succeeded and stops callers from polling forever.
        end_ = ChildEnd{};
    }
    return end_;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0 && !end_) ::kill(pid_, signal);
}

ChildEnd ChildProcess::Wait() {
    // An interrupted waitpid (EINTR) leaves end_ empty and goes round again.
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
