#pragma once
// JSON for content files and configuration (nlohmann/json behind one include).

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace pp {

using Json = nlohmann::json;

// Parses a file. On a missing or malformed file logs an error naming it and returns nullopt.
std::optional<Json> LoadJsonFile(const std::filesystem::path& path);

}  // namespace pp
