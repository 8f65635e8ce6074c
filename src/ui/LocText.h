#pragma once
// Localized text of a key. Until the localization table exists: the English of the keys the
// first screens use, and the key itself for any other.

#include <string>
#include <string_view>

namespace pp {

std::string LocText(std::string_view key);

}  // namespace pp
