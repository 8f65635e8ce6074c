// The inputs kept beside the fuzz targets, replayed in the ordinary suite (and so under the
// sanitizer preset too): each once crashed or hung the game, and must now be refused by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/LevelContent.h"
#include "platform/json/Json.h"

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

}  // namespace
}  // namespace pp
