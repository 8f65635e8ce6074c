#pragma once
// Capitals of UTF-8 text for the labels drawn in upper case, in every language the game speaks:
// Latin with its accents, Greek and Cyrillic change case; scripts without case (Japanese,
// Korean, Chinese) and bytes that are not UTF-8 pass through unchanged.

#include <string>
#include <string_view>

namespace pp {

std::string UpperCase(std::string_view utf8);
// One code point's capital (itself when it has none).
char32_t UpperCaseOf(char32_t c);

}  // namespace pp
