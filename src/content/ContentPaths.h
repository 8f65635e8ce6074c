#pragma once
// Where the game's JSON content (data/) is found at run time.

#include <filesystem>
#include <string_view>

namespace pp {

// $POSEPASS_CONTENT_DIR when set, else a data/ folder beside or above the program, else the
// source tree's data/ (running from a build folder).
std::filesystem::path ContentDir();
std::filesystem::path ContentFile(std::string_view fileName);

}  // namespace pp
