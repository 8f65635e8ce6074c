// The inputs kept beside the fuzz targets, replayed in the ordinary suite (and so under the
// sanitizer preset too): each once crashed or hung the game, and must now be refused by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "content/LevelContent.h"
#include "content/PoseLibrary.h"
#include "content/SoundContent.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsPageScan.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The kept inputs of a fuzz target, by file name.
std::map<std::string, std::string> KeptInputs(const char* target) {
    std::map<std::string, std::string> inputs;
    const auto dir = std::filesystem::path(__FILE__).parent_path() / target;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        inputs[entry.path().filename().string()] = ReadBytes(entry.path());
    return inputs;
}

bool IsSeed(const std::string& name) {
    return name.rfind("seed-", 0) == 0;
}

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

// Each once cost every move, or gave a clip rotations or offsets that are not numbers.
TEST(FuzzRegressions, EveryKeptPoseInputCostsOnlyItsMoveAndIsNamed) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"broken-move-costs-every-move.json",
         {"poses.json: moves.Flip: expected a list of two or more key poses"}},
        {"angle-past-float.json",
         {"poses.json: moves.Wave[1].rotation: expected degrees from -1440 to 1440"}},
        {"offset-past-float.json",
         {"poses.json: moves.Wave[1].offset: expected metres from -10 to 10"}},
        {"many-keys.json", {"poses.json: moves.Wave: has 65 key poses, at most 64 allowed"}},
    };
    for (const auto& [name, text] : KeptInputs("poses_reader")) {
        SCOPED_TRACE(name);
        PoseLibrary library;
        std::vector<std::string> faults;
        library.ParseText(text, "poses.json", RigBoneNames(), faults);
        if (IsSeed(name)) {
            EXPECT_EQ(faults, std::vector<std::string>{});
            EXPECT_FALSE(library.clips().empty());
            continue;
        }
        ASSERT_EQ(expected.count(name), 1u) << "a kept input without its expected fault";
        EXPECT_EQ(faults, expected.at(name));
    }
    PoseLibrary library;
    std::vector<std::string> faults;
    library.ParseText(KeptInputs("poses_reader").at("broken-move-costs-every-move.json"),
                      "poses.json", RigBoneNames(), faults);
    EXPECT_NE(library.Find("Wave"), nullptr);
}

// Each once stalled the first frame for seconds to minutes without a word.
TEST(FuzzRegressions, EveryKeptSoundInputIsRefusedByTheLimitItBreaks) {
    const std::map<std::string, std::string> expected = {
        {"thousand-notes.json",
         "sounds.json: roles.buttonClicked.voices[0].notes: has 1000 notes, at most 64 allowed"},
        {"many-voices.json",
         "sounds.json: roles.onVictory.voices: has 100 voices, at most 16 allowed"},
        {"many-clips.json", "sounds.json: roles.onStencilExplode: has 60 clips, at most 8 allowed"},
        {"long-chord.json",
         "sounds.json: roles.onDefeat: its notes render 2116800 samples, at most 1000000 allowed"},
    };
    for (const auto& [name, text] : KeptInputs("sounds_reader")) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        const SoundRecipes recipes = ParseSoundRecipes(Json::parse(text));
        if (IsSeed(name)) {
            EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
            EXPECT_EQ(recipes.loops.size(), 1u);
            continue;
        }
        ASSERT_EQ(expected.count(name), 1u) << "a kept input without its expected warning";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, expected.at(name)));
    }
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
