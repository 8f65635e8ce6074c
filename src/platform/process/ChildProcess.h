#pragma once
// Another program run beside this one, its output streams sent to files, waited on without
// blocking so a caller can follow several at once.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pp {

struct ChildEnd {
    int exitCode = -1;  // the code it exited with; -1 when a signal ended it
    int signal = 0;     // the signal that ended it, 0 when it exited
    bool Succeeded() const { return exitCode == 0; }
};

// "exit code 1", "signal 9 (Killed)".
std::string DescribeChildEnd(const ChildEnd& end);

class ChildProcess {
  public:
    // Starts `program` with `arguments`, its stdout written to `outFile` and its stderr to
    // `errFile` (both created afresh), stdin empty. nullopt with `error` set when it cannot start.
    // Should this program die without ending it, the child is sent SIGTERM.
    static std::optional<ChildProcess> Start(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const std::filesystem::path& outFile,
                                             const std::filesystem::path& errFile,
                                             std::string& error);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills and reaps a child still running: none is left behind.
    ~ChildProcess();

    // Its end once it has ended, nullopt while it runs. Never blocks.
    std::optional<ChildEnd> Poll();
    // Asks it to stop (SIGTERM) or ends it (SIGKILL).
    void Signal(int signal);
    // Blocks until it has ended.
    ChildEnd Wait();

  private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
    std::optional<ChildEnd> end_;
};

// The running program's own file, to start another copy of it.
std::string ThisProgram();

}  // namespace pp
