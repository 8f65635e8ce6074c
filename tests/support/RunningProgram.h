#pragma once
// The built program as a child process of the test: its standard output read line by line as it
// comes, its standard error kept in a file, signals sent to it, its exit status read. No display
// is named unless the test names one, so it is the headless program even under a desktop.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pp::test {

class RunningProgram {
  public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const Environment& environment = {});
    ~RunningProgram();  // a program still running is killed
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line of its output (without the newline); nullopt once the output ends.
    std::optional<std::string> NextLine();
    void Signal(int signal);
    // Reads the rest of the output, then waits: the exit code, or -1 when a signal ended it.
    int Wait();
    int endedBySignal() const { return endedBySignal_; }  // 0 when it exited by itself
    const std::vector<std::string>& lines() const { return lines_; }
    std::string errors() const;  // its standard error so far

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::filesystem::path errorsFile_;
    std::vector<std::string> lines_;
    int endedBySignal_ = 0;
};

}  // namespace pp::test
