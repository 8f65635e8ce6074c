#pragma once
// Runs the game's program as a child in the headless mode (no display named), with its stdout
// and stderr kept apart, and stopped if it runs past a time limit.

#include <string>
#include <vector>

namespace pp::test {

struct ProgramResult {
    int exitCode = -1;     // -1 when it did not exit by itself
    bool stopped = false;  // killed at the time limit (it hung)
    std::string out;
    std::string err;
};

// `program` is the game's binary (POSEPASS_PROGRAM in the logic tests).
ProgramResult RunGameProgram(const std::string& program, const std::vector<std::string>& arguments,
                             unsigned timeLimitSeconds);

}  // namespace pp::test
