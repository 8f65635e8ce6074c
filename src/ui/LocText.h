#pragma once
// Localized text of a key. Stand-in until the localization table exists: returns the key.

#include <string>
#include <string_view>

namespace pp {

std::string LocText(std::string_view key);

}  // namespace pp
