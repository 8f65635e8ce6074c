/*
 * Runs a program to its end, or kills it at the time limit, and returns what it printed. Both
 * streams go to temporary files instead of pipes, so a child that prints a lot cannot block on a
 * full pipe while the parent only polls for its exit. The files are read and removed once the
 * child has been reaped.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pp::test {
namespace {

// The inner scope closes the file before it is removed. A file that was never created gives an
// empty string, and the error code keeps a failed removal from throwing.
std::string TakeFile(const std::filesystem::path& file) {
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return text;
}

}  // namespace

ProgramResult RunGameProgram(const std::string& program, const std::vector<std::string>& arguments,
                             unsigned timeLimitSeconds) {
    static int runs = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("posepass-run-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
    const std::string outFile = base.string() + ".out";
    const std::string errFile = base.string() + ".err";
    std::vector<char*> argv;
    // execv wants writable strings, so argv points into these copies, which have to stay alive and
    // unmoved until the child has called it.
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    ProgramResult result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit leaves at once, without running the exit handlers or flushing the buffers
        // inherited from the test process. The caller sees 127, the shell's code for a command
        // that could not be run.
        if (out < 0 || err < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // Time is counted in sleeps of 10 ms, so a limit of 2 seconds is reached after 200 of them;
    // the real wait is slightly longer.
    for (unsigned waited = 0;; waited += 10) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (waited >= timeLimitSeconds * 1000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            result.stopped = true;
            break;
        }
        ::usleep(10'000);
    }
    // A child that died of its own crash keeps exitCode -1 with stopped false, which tells it
    // apart from one killed at the limit.
    if (!result.stopped && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = TakeFile(outFile);
    result.err = TakeFile(errFile);
    return result;
}

}  // namespace pp::test
