// A seed names a run: the same seed plays the same levels the same way again, gate poses
// included (they are drawn from a clock's milliseconds).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace pp {
namespace {

test::ProgramResult Autoplay(const std::string& seed) {
    test::TempFolder data;
    return test::RunGameProgram(POSEPASS_PROGRAM,
                                {"--headless", "--autoplay", "--levels", "12", "--skill", "0.8",
                                 "--seed", seed, "--data-dir", data.path().string()},
                                240);
}

TEST(ProgramSeed, TheSameSeedPlaysTheSameRunAgain) {
    const test::ProgramResult first = Autoplay("7");
    const test::ProgramResult second = Autoplay("7");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace pp
