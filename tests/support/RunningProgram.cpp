/*
 * Starts a program with its output on a pipe and its errors in a temporary file, and lets the test
 * follow it while it runs. NextLine blocks until a line or the end of the output comes, and Wait
 * drains the rest before it collects the exit status. Errors need no reader because they go to a
 * file, so they cannot stall the child. A positive pid_ means a child not yet reaped, and Signal,
 * Wait and the destructor act on the process only then.
 */
#include "support/RunningProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pp::test {

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const Environment& environment) {
    static std::atomic<int> counter{0};
    errorsFile_ =
        std::filesystem::temp_directory_path() / ("posepass-stderr-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(counter++) + ".txt");
    int fds[2];
    // Without a pipe, pid_ stays -1 and out_ null, so started() is false, NextLine gives nullopt
    // and Wait gives -1.
    if (::pipe(fds) != 0) return;
    const int errorsFd =
        ::open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Everything the child needs is made before the fork: it only rewires and execs.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        // The copy made by dup2 survives the exec, while the first descriptor closes itself there
        // through O_CLOEXEC. If the file could not be opened, the child keeps the test's own
        // standard error.
        if (errorsFd >= 0) ::dup2(errorsFd, STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        // Cleared before the caller's variables are set, so a test that names a display still gets
        // it.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            ::unsetenv(name);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(program.c_str(), argp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (errorsFd >= 0) ::close(errorsFd);
    // The parent's write end had to be closed first: while it is open, reading would never come to
    // an end of file.
    out_ = ::fdopen(fds[0], "r");
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ != nullptr) ::fclose(out_);
    std::error_code ec;
    std::filesystem::remove(errorsFile_, ec);
}

// An empty line comes back as an empty string, which is not the end. Output of "a", a newline and
// "b" gives "a", then "b" although it has no newline, then nullopt.
std::optional<std::string> RunningProgram::NextLine() {
    if (out_ == nullptr) return std::nullopt;
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF;) {
        if (c == '\n') {
            lines_.push_back(line);
            return line;
        }
        line.push_back(static_cast<char>(c));
    }
    if (line.empty()) return std::nullopt;
    lines_.push_back(line);
    return line;
}

void RunningProgram::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

int RunningProgram::Wait() {
    // Reading comes before waiting, since a child blocked on a full pipe would never exit.
    while (NextLine()) {
    }
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid_ = -1;
    if (WIFSIGNALED(status)) endedBySignal_ = WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunningProgram::errors() const {
    std::ifstream in(errorsFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pp::test
