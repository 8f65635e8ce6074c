#include "platform/json/Json.h"

#include <fstream>

#include "platform/scene/Log.h"

namespace pp {

std::optional<Json> LoadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Cannot open {}", path.string());
        return std::nullopt;
    }
    try {
        return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        Log::Error("Cannot read {}: {}", path.string(), e.what());
        return std::nullopt;
    }
}

}  // namespace pp
