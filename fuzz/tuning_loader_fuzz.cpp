// Any bytes as data/levels.json: the loader must answer with data or an error naming the field,
// never crash, hang or build something huge.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelContent.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pp::Json document = pp::Json::parse(data, data + size, nullptr,
                                              /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (document.is_discarded()) return 0;
    std::string error;
    const auto parsed = pp::ParseLevelData(document, error);
    if (!parsed && error.rfind("levels.json: ", 0) != 0) std::abort();  // unnamed failure
    if (parsed) {
        std::size_t walls = 0;
        for (const auto& level : parsed->levels)
            walls += level.stencils.size();
        if (parsed->maxAmountOfStencilsPerLevel > 100 || walls > 100 * 1000) std::abort();
    }
    return 0;
}
