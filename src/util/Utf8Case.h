#pragma once
// Capitals for the scripts the game's texts are written in. Labels drawn in upper case take the
// translated text as it is, so French, German, Portuguese and Russian need more than a-z.

#include <string>
#include <string_view>

namespace pp {

// Latin (with the accented letters of Latin-1 and Latin Extended-A) and Cyrillic lower-case
// letters become capitals; everything else, and bytes that are not UTF-8, is kept as it is.
// The German sharp s stays: its capital is two letters, and a label keeps its length.
std::string Utf8Upper(std::string_view text);

}  // namespace pp
