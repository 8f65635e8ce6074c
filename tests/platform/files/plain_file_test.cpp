// The game's own files under hostile names: whatever is planted where a save, log or event file
// should be is refused by name, never followed and never waited on; files that grow are kept to
// a size with their newest lines.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/files/AppendFile.h"
#include "platform/files/PlainFile.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "support/Watchdog.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Plants something that is not a file at `at`; `target` is a real file beside it that a link
// could point to.
struct Planted {
    // Only labels the trace. Three rows share the kind "a symbolic link", so the name is what
    // tells a failing row from its neighbours.
    const char* name;
    const char* kind;  // as the refusal words it
    // A plain function pointer is enough because the lambdas in the table capture nothing. An
    // ASSERT that fails inside one returns from that lambda alone, not from the test.
    void (*plant)(const fs::path& at, const fs::path& target);
};

// Links get three rows because they resolve differently: to a real file, to nothing, and to
// themselves. The refusal has the same words for all three, so the link itself must be judged and
// not what it leads to.
const Planted kPlanted[] = {
    {"a named pipe", "a named pipe",
     [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
    {"a link to a file", "a symbolic link",
     [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
    {"a link to nothing", "a symbolic link",
     [](const fs::path& at, const fs::path& target) {
         // An open with O_CREAT that followed this link would create the ".new" file, which the
         // test looks for afterwards.
         fs::create_symlink(target.native() + ".new", at);
     }},
    {"a loop of links", "a symbolic link",
     [](const fs::path& at, const fs::path&) { fs::create_symlink(at.filename(), at); }},
    {"a folder", "a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
};

// Five planted things under three sets of flags give fifteen cases. In each one the open must
// fail, NotAPlainFile must word the refusal the same way, and the file beside it must stay as it
// was.
TEST(PlainFile, AnythingButAFileIsRefusedByNameWithoutBlockingOrFollowing) {
    for (const Planted& p : kPlanted) {
        // A pipe with nobody at the other end makes a plain open wait for writing alone and for
        // reading alone, so both are tried. The two sets with O_CREAT also cover creation through
        // a dangling link.
        for (int flags : {O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT, O_RDONLY}) {
            SCOPED_TRACE(std::string(p.name) + " flags " + std::to_string(flags));
            // A new folder for each pair of row and flags: mkfifo and the other planting calls
            // fail on a name that is already taken.
            TempFolder folder;
            const fs::path target = folder / "elsewhere.txt";
            WriteBytes(target, "untouched\n");
            const fs::path at = folder / "analytics.jsonl";
            p.plant(at, target);
            std::string error;
            // Stands before the open, since a pipe opened in the plain way would wait for ever and
            // the test would hang instead of failing.
            test::Watchdog watchdog(20);
            EXPECT_EQ(OpenPlainFile(at, flags, error), -1);
            EXPECT_EQ(error, at.string() + " is " + p.kind + ", not a file");
            EXPECT_EQ(NotAPlainFile(at), at.string() + " is " + p.kind + ", not a file");
            EXPECT_EQ(ReadBytes(target), "untouched\n");
            EXPECT_FALSE(fs::exists(target.native() + ".new"));
        }
    }
}

// An empty answer from NotAPlainFile covers two states, a regular file and no file at all;
// KindOfFile is what tells them apart. Both must open with the same flags.
TEST(PlainFile, AFileOrNothingOpensAndIsNotInTheWay) {
    TempFolder folder;
    const fs::path existing = folder / "posepass.log";
    WriteBytes(existing, "earlier\n");
    const fs::path absent = folder / "analytics.jsonl";
    EXPECT_EQ(NotAPlainFile(existing), "");
    EXPECT_EQ(NotAPlainFile(absent), "");
    EXPECT_EQ(KindOfFile(existing), FileKind::Regular);
    EXPECT_EQ(KindOfFile(absent), FileKind::Absent);
    for (const fs::path& file : {existing, absent}) {
        std::string error;
        const int fd = OpenPlainFile(file, O_WRONLY | O_APPEND | O_CREAT, error);
        ASSERT_GE(fd, 0) << error;
        // O_NONBLOCK is the usual means of opening a pipe without waiting. The descriptor handed
        // back must not carry it, so that later writes behave as on any ordinary file.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(::write(fd, "new\n", 4), 4);
        ::close(fd);
    }
    // O_APPEND without O_TRUNC: the old line stays and the new one follows it.
    EXPECT_EQ(ReadBytes(existing), "earlier\nnew\n");
    EXPECT_EQ(ReadBytes(absent), "new\n");
}

// Both ends are included, and a `from` above `to` gives no lines. A one-digit number makes a line
// of 8 bytes ("event ", the digit, the newline), which the size limits below count on; from 10 on
// a line has 9.
std::vector<std::string> Lines(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i)
        lines.push_back("event " + std::to_string(i) + "\n");
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

TEST(AppendFile, AFileThatWouldPassItsSizeMovesToItsPreviousNameAndTheNewestLinesStay) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    const fs::path previous = folder / "analytics.previous.jsonl";
    EXPECT_EQ(PreviousFileName(file), previous);
    AppendFile out;
    ASSERT_TRUE(out.Open(file, 20)) << out.error();  // two 8-byte lines fit, a third does not
    for (const std::string& line : Lines(1, 8))
        ASSERT_TRUE(out.Append(line)) << out.error();
    EXPECT_EQ(ReadBytes(file), Joined(Lines(7, 8)));
    EXPECT_EQ(ReadBytes(previous), Joined(Lines(5, 6)));
    EXPECT_EQ(folder.Names().size(), 2u);
}

// The four lines on disk are 32 bytes against a limit of 20, so the size must count what was there
// before Open. The file moves as a whole, and the previous one may therefore be larger than the
// limit.
TEST(AppendFile, AFileAlreadyPastItsSizeMovesAsideAtTheFirstLine) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    WriteBytes(file, Joined(Lines(1, 4)));
    AppendFile out;
    ASSERT_TRUE(out.Open(file, 20)) << out.error();
    ASSERT_TRUE(out.Append("event 5\n")) << out.error();
    EXPECT_EQ(ReadBytes(file), "event 5\n");
    EXPECT_EQ(ReadBytes(folder / "analytics.previous.jsonl"), Joined(Lines(1, 4)));
}

// Eight lines are 64 bytes, more than three times the limit used above, yet no previous file
// appears.
TEST(AppendFile, WithoutALimitTheFileOnlyGrows) {
    TempFolder folder;
    const fs::path file = folder / "posepass.log";
    AppendFile out;
    ASSERT_TRUE(out.Open(file)) << out.error();
    for (const std::string& line : Lines(1, 8))
        ASSERT_TRUE(out.Append(line)) << out.error();
    EXPECT_EQ(ReadBytes(file), Joined(Lines(1, 8)));
    EXPECT_EQ(folder.Names().size(), 1u);
}

// When the file cannot be moved aside it stops growing instead of passing its size.
TEST(AppendFile, AFileThatCannotBeMovedAsideTakesNoMoreLines) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    const fs::path previous = folder / "analytics.previous.jsonl";
    // A folder under the previous name makes the rename fail; a file cannot take the place of a
    // folder.
    fs::create_directories(previous / "inside");
    AppendFile out;
    ASSERT_TRUE(out.Open(file, 20)) << out.error();
    ASSERT_TRUE(out.Append("event 1\n"));
    ASSERT_TRUE(out.Append("event 2\n"));
    EXPECT_FALSE(out.Append("event 3\n"));
    EXPECT_EQ(out.error(),
              "cannot move " + file.string() + " to " + previous.string() + ": Is a directory");
    // The refusal lasts: a later line is turned away too, and the file stays at its 16 bytes.
    EXPECT_FALSE(out.Append("event 4\n"));
    EXPECT_EQ(ReadBytes(file), Joined(Lines(1, 2)));
}

// A file size limit cuts the write short: the part that got in is taken back out, so the next
// line does not run into half of this one.
TEST(AppendFile, ALineThatDoesNotFitLeavesNothingOfItself) {
    TempFolder folder;
    const fs::path file = folder / "posepass.log";
    // These are 5 bytes. Under the limit of 8 set below, 3 bytes of the long line get in before
    // the write stops, and those are what must be taken out again.
    WriteBytes(file, "kept\n");
    AppendFile out;
    ASSERT_TRUE(out.Open(file)) << out.error();
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, whose text
    // the error carries.
    const auto saved = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    limit.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The result is kept and checked later. The limit and the signal handling belong to the whole
    // process, and an assertion that returned here would leave them changed for the tests that
    // follow.
    const bool written = out.Append("a line too long for the limit\n");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(out.error(), "cannot write " + file.string() + ": File too large");
    EXPECT_EQ(ReadBytes(file), "kept\n");
    // Unlike a failed move, a failed write does not stop the file: a line that fits is taken
    // afterwards.
    EXPECT_TRUE(out.Append("next\n")) << out.error();
    EXPECT_EQ(ReadBytes(file), "kept\nnext\n");
}

TEST(AppendFile, APipeUnderTheNameIsRefusedByName) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    AppendFile out;
    test::Watchdog watchdog(20);
    EXPECT_FALSE(out.Open(file, 20));
    EXPECT_EQ(out.error(), file.string() + " is a named pipe, not a file");
    // After a failed Open, Append reports failure as well, and the pipe is still in its place.
    EXPECT_FALSE(out.Append("event 1\n"));
    EXPECT_EQ(KindOfFile(file), FileKind::Pipe);
}

}  // namespace
}  // namespace pp
