// One copy of the game per data folder. A lock file that cannot be taken (a link, a loop of
// links, a folder or a pipe under its name) leaves the folder unguarded, so it counts as a refusal
// the program stops on, never as a warning to play past.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/Watchdog.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(DataFolderLock, IsHeldByOneCopyAtATime) {
    TempFolder folder;
    DataFolderLock first = DataFolderLock::Acquire(folder.path());
    ASSERT_EQ(first.state(), DataFolderLock::State::Held) << first.reason();
    DataFolderLock second = DataFolderLock::Acquire(folder.path());
    EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
    EXPECT_EQ(second.reason(), "another copy of the game is using " + folder.path().string());
    first = DataFolderLock();  // dropped
    EXPECT_EQ(DataFolderLock::Acquire(folder.path()).state(), DataFolderLock::State::Held);
}

struct BadLock {
    const char* name;
    const char* kind;
    void (*plant)(const fs::path& lock, const fs::path& target);
};

const BadLock kBadLocks[] = {
    {"a loop of links", "a symbolic link",
     [](const fs::path& lock, const fs::path&) { fs::create_symlink(lock.filename(), lock); }},
    {"a link to a file", "a symbolic link",
     [](const fs::path& lock, const fs::path& target) { fs::create_symlink(target, lock); }},
    {"a link to nothing", "a symbolic link",
     [](const fs::path& lock, const fs::path& target) {
         fs::create_symlink(target.native() + ".new", lock);
     }},
    {"a folder", "a folder",
     [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    {"a named pipe", "a named pipe",
     [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
};

TEST(DataFolderLock, ALockFileThatIsNotAFileIsRefusedByName) {
    for (const BadLock& c : kBadLocks) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path lock = folder / kDataFolderLockName;
        const fs::path target = folder / "elsewhere";
        WriteBytes(target, "untouched\n");
        c.plant(lock, target);
        test::Watchdog watchdog(20);
        DataFolderLock taken = DataFolderLock::Acquire(folder.path());
        EXPECT_EQ(taken.state(), DataFolderLock::State::Refused);
        EXPECT_FALSE(taken.held());
        EXPECT_EQ(taken.reason(), lock.string() + " is " + c.kind + ", not a file");
        EXPECT_EQ(ReadBytes(target), "untouched\n");
        EXPECT_FALSE(fs::exists(target.native() + ".new"));
    }
}

}  // namespace
}  // namespace pp
