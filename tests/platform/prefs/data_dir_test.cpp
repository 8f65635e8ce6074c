/*
 * Checks which folder ResolveDataDir picks when several sources could name one. A table gives each
 * case a command line value, three environment values and the expected path, and the test walks
 * it, setting the variables through scoped guards before it compares. The guards undo themselves
 * at the end of each pass, so one case does not affect the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace pp {
namespace {

// Sets or unsets a variable for the scope of a test, then puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because a later setenv or unsetenv may invalidate the pointer from
        // getenv. An empty old_ means the variable was unset.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// For the three variables a null pointer means unset, while "" sets the variable to an empty
// value.
struct DirCase {
    const char* name;
    const char* cli;
    const char* posepassDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

const DirCase kDirCases[] = {
    {"command line wins", "/cli", "/env", "/xdg", "/home/ana", "/cli"},
    {"then POSEPASS_DATA_DIR", "", "/env", "/xdg", "/home/ana", "/env"},
    {"then XDG_DATA_HOME", "", nullptr, "/xdg", "/home/ana", "/xdg/posepass"},
    {"then HOME", "", nullptr, nullptr, "/home/ana", "/home/ana/.local/share/posepass"},
    {"empty variables count as unset", "", "", "", "/home/ana", "/home/ana/.local/share/posepass"},
    {"a relative XDG_DATA_HOME is ignored", "", nullptr, "rel/xdg", "/home/ana",
     "/home/ana/.local/share/posepass"},
    {"a relative command line folder is kept", "saves", "/env", nullptr, "/home/ana", "saves"},
};

TEST(PrefsDataDir, PrecedenceIsCommandLineThenEnvironmentThenHome) {
    for (const DirCase& c : kDirCases) {
        SCOPED_TRACE(c.name);
        ScopedEnv data("POSEPASS_DATA_DIR", c.posepassDataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ResolveDataDir(c.cli), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace pp
