/*
 * Loads a whole file into memory and parses it as JSON; the failures it tests for or catches are
 * logged with the path and answered with nullopt. The steps go from cheap to costly: file status,
 * size, read, parse. An early refusal therefore costs no read.
 */
#include "platform/json/Json.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/scene/Log.h"

namespace pp {
namespace {

// Content and configuration files are small; anything this big is not one of ours.
constexpr std::uintmax_t kMaxJsonFileBytes = 16u << 20;

}  // namespace

std::optional<Json> LoadJsonFile(const std::filesystem::path& path) {
    // Passing ec selects the overloads that report file system errors through it instead of
    // throwing.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::Error("Cannot open {}: {}", path.string(), ec ? ec.message() : "no such file");
        return std::nullopt;
    }
    // A directory passes the existence test too, so the file type is checked before a stream is
    // opened on it.
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("Cannot read {}: not a file", path.string());
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly 16777216 bytes still passes; one byte more is refused before its content
    // is loaded.
    if (!ec && size > kMaxJsonFileBytes) {
        Log::Error("Cannot read {}: {} bytes, more than the {} a content file may have",
                   path.string(), size, kMaxJsonFileBytes);
        return std::nullopt;
    }
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Cannot open {}", path.string());
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) {
            Log::Error("Cannot read {}: read error", path.string());
            return std::nullopt;
        }
        text = bytes.str();
    } catch (const std::exception& e) {
        Log::Error("Cannot read {}: {}", path.string(), e.what());
        return std::nullopt;
    }
    try {
        // No callback, exceptions on: malformed text throws into the catch below. An empty file
        // ends there too, since JSON needs at least one value.
        return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        Log::Error("Cannot read {}: {}", path.string(), e.what());
        return std::nullopt;
    }
}

}  // namespace pp
