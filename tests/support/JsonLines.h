#pragma once
// A program's or a run's output read as one JSON document per line (blank lines skipped).

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pp::test {

inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace pp::test
