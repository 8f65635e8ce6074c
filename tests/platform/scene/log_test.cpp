/*
 * Checks the log from its callers' side: what captures, the log file and stderr receive, and that
 * text is escaped the same way for all three. Log's file target and the layer names are shared by
 * the whole process, so a test that changes either puts it back before ending. The layer tests
 * cover lookups in both directions, masks and out-of-range numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"
#include "platform/scene/LogEscape.h"
#include "support/Watchdog.h"

namespace pp {
namespace {

TEST(Log, CapturesNestAndEachSeesWhatWasWrittenDuringItsLife) {
    ScopedLogCapture outer;
    Log::Info("one {}", 1);
    {
        ScopedLogCapture inner;
        Log::Warning("two");
        Log::Error("three {}", "x");
        EXPECT_EQ(inner.entries().size(), 2u);
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "three x"));
        EXPECT_FALSE(inner.Contains(LogLevel::Warning, "three"));
    }
    Log::Info("four");
    // The outer capture also holds the two entries written while the inner one was alive: 1 + 2 +
    // 1 = 4.
    ASSERT_EQ(outer.entries().size(), 4u);
    EXPECT_EQ(outer.entries()[0].message, "one 1");
    EXPECT_EQ(outer.entries()[1].level, LogLevel::Warning);
    outer.Clear();
    EXPECT_TRUE(outer.entries().empty());
}

TEST(Log, FileGetsPrefixedLinesAppended) {
    // One file per process: the suite may run as parallel processes.
    auto path = std::filesystem::temp_directory_path() /
                ("posepass_log_test_" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    { std::ofstream(path) << "earlier\n"; }
    {
        ScopedLogCapture quiet;
        Log::SetFile(path);
        Log::Info("hello");
        Log::Error("bad {}", 2);
        // An empty path detaches the file, so the warning below does not reach it and the content
        // can be read back.
        Log::SetFile({});
        Log::Warning("not in the file");
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "earlier\n[info] hello\n[error] bad 2\n");
    std::filesystem::remove(path);
}

struct EscapeCase {
    const char* name;
    // A std::string rather than a char pointer, so that a case can contain a NUL byte in the
    // middle.
    std::string raw;
    std::string logged;
};

const EscapeCase kEscapeCases[] = {
    {"plain text", "Level 4 loaded", "Level 4 loaded"},
    {"valid UTF-8 is kept", "Ni\xC3\xB1o \xE6\x97\xA5 \xF0\x9F\x98\x80",
     "Ni\xC3\xB1o \xE6\x97\xA5 \xF0\x9F\x98\x80"},
    {"line breaks and tabs", "a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
    {"a terminal escape", "\x1B[31mred\x1B[0m", "\\x1b[31mred\\x1b[0m"},
    {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7f"},
    {"a C1 control", "x\xC2\x9By", "x\\u009by"},
    {"a stray continuation byte", "Wall\x80", "Wall\\x80"},
    {"a sequence cut short", "Wall\xC3(7)", "Wall\\xc3(7)"},
    {"a sequence cut off at the end", "Wall\xE6\x97", "Wall\\xe6\\x97"},
    {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
    {"an overlong three-byte form", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
    {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"bytes that are never UTF-8", "\xFF\xFE", "\\xff\\xfe"},
};

TEST(LogEscape, BrokenUtf8AndControlCharactersAreWrittenAsEscapes) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeForLog(c.raw), c.logged);
    }
}

// Text from a file (a level name, a path) reaches the log escaped everywhere it goes.
TEST(Log, AnEntryIsEscapedInTheFileOnStderrAndInCaptures) {
    test::TempFolder folder;
    const auto path = folder / "posepass.log";
    // The raw line break would make the rest look like a separate log entry; once escaped, the
    // whole message stays on one line.
    const std::string raw = "Unknown level \"\xFF\x1B]0;owned\x07\nfake [error] line\"";
    const std::string logged = "Unknown level \"\\xff\\x1b]0;owned\\x07\\nfake [error] line\"";
    ASSERT_TRUE(Log::SetFile(path));
    {
        ScopedLogCapture log;
        Log::Error("{}", raw);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].message, logged);
    }
    ::testing::internal::CaptureStderr();
    // Repeated with no capture alive to look at stderr. The file was attached during both calls,
    // so it ends up with two identical lines.
    Log::Error("{}", raw);
    const std::string err = ::testing::internal::GetCapturedStderr();
    Log::SetFile({});
    EXPECT_EQ(err, "[error] " + logged + "\n");
    EXPECT_EQ(test::ReadBytes(path), "[error] " + logged + "\n[error] " + logged + "\n");
}

// A pipe under the log's name would block the first frame; a link would send the log elsewhere.
TEST(Log, ALogFileThatIsNotAFileIsRefusedByName) {
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a symbolic link");
        test::TempFolder folder;
        const auto path = folder / "posepass.log";
        const auto target = folder / "elsewhere.log";
        test::WriteBytes(target, "untouched\n");
        if (pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink(target, path);
        }
        // Opened before SetFile so that the refusal itself is captured as the first entry.
        ScopedLogCapture log;
        {
            test::Watchdog watchdog(20);
            // Must return false without waiting: opening a pipe for writing normally blocks until
            // a reader appears.
            EXPECT_FALSE(Log::SetFile(path));
        }
        // A refused file does not stop logging; this still arrives as the second entry.
        Log::Info("after");
        Log::SetFile({});
        ASSERT_EQ(log.entries().size(), 2u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message, "No log file this run: " + path.string() + " is " +
                                                (pipe ? "a named pipe" : "a symbolic link") +
                                                ", not a file");
        // Unchanged content shows that the link was not followed.
        EXPECT_EQ(test::ReadBytes(target), "untouched\n");
    }
}

TEST(Layers, DefaultNamesAndMasks) {
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
    // An unknown name adds no bit, so the result is 1 + 32 = 33 from layers 0 and 5.
    EXPECT_EQ(Layers::GetMask({"Default", "UI", "Nope"}), (1u << 0) | (1u << 5));
}

TEST(Layers, GameNamesItsOwnLayers) {
    Layers::SetName(31, "TestOnlyLayer");
    EXPECT_EQ(Layers::NameToLayer("TestOnlyLayer"), 31);
    // The literal must be unsigned, as bit 31 does not fit a positive 32-bit int.
    EXPECT_EQ(Layers::GetMask({"TestOnlyLayer"}), 1u << 31);
    // Removes the name again, since it would otherwise outlast this test.
    Layers::SetName(31, "");
    ScopedLogCapture log;
    // Layers run from 0 to 31, so 32 is the first number refused, with a logged error.
    Layers::SetName(32, "Out");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}

}  // namespace
}  // namespace pp
