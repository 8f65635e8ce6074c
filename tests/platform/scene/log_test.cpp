#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"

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
        Log::SetFile({});
        Log::Warning("not in the file");
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "earlier\n[info] hello\n[error] bad 2\n");
    std::filesystem::remove(path);
}

TEST(Layers, DefaultNamesAndMasks) {
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::GetMask({"Default", "UI", "Nope"}), (1u << 0) | (1u << 5));
}

TEST(Layers, GameNamesItsOwnLayers) {
    Layers::SetName(31, "TestOnlyLayer");
    EXPECT_EQ(Layers::NameToLayer("TestOnlyLayer"), 31);
    EXPECT_EQ(Layers::GetMask({"TestOnlyLayer"}), 1u << 31);
    Layers::SetName(31, "");
    ScopedLogCapture log;
    Layers::SetName(32, "Out");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}

}  // namespace
}  // namespace pp
