// The inputs kept beside the fuzz targets, replayed in the ordinary suite (and so under the
// sanitizer preset too): each once crashed or hung the game, and must now be refused by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/LevelContent.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsPageScan.h"

namespace pp {
namespace {

TEST(FuzzRegressions, EveryKeptTuningInputIsLoadedOrRefusedByName) {
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "tuning_loader";
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const Json document = Json::parse(bytes.str(), nullptr, false, true);
        if (document.is_discarded()) continue;
        std::string error;
        const auto parsed = ParseLevelData(document, error);
        // "seed-" files are starting points for the fuzzer, not failures.
        if (entry.path().filename().string().rfind("seed-", 0) == 0) continue;
        if (!parsed) {
            ++refused;
            EXPECT_EQ(error.rfind("levels.json: ", 0), 0u) << error;
        }
    }
    EXPECT_GE(refused, 3);
}

// Each input is a file and its log: two bytes giving the file's length, the file, then the log.
// The seeds are a save of 512-byte pages whose log holds the level's last write, whole and with
// its first page zeroed: both give every row, the log's level among them.
TEST(FuzzRegressions, EveryKeptPageInputIsScannedAndTheSeedsGiveTheirRows) {
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "prefs_pages";
    std::string history;
    for (int i = 0; i < 150; ++i)
        history += "run;";
    const std::vector<std::pair<std::string, PrefsValue>> seedRows = {
        {"KEY_CURRENT_LEVEL", 38},
        {"EndChestXp", 2.5f},
        {"PLAYER_NAME", std::string("Ana")},
        {"STATS_HISTORY", history}};
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        const std::string bytes = read.str();
        ASSERT_GE(bytes.size(), 2u);
        const std::size_t declared =
            (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
        const std::string_view rest = std::string_view(bytes).substr(2);
        const std::string_view file = rest.substr(0, declared);
        const PageScan scan = ScanPrefsPages(file, rest.substr(file.size()));
        if (entry.path().filename().string().rfind("seed-", 0) == 0) {
            ++seeds;
            EXPECT_EQ(scan.rows, seedRows);
            EXPECT_EQ(scan.pageSize, 512u);
            EXPECT_EQ(scan.lost, 0);
        }
    }
    EXPECT_GE(seeds, 2);  // the seeds are still there
}

}  // namespace
}  // namespace pp
