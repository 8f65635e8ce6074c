#pragma once
// Log entries carry text from files and players (names, paths, content). Written raw, a broken
// UTF-8 sequence or a control character would garble the log file and could drive the terminal
// showing it, so every entry is escaped once, for stderr, the file and captures alike.

#include <string>
#include <string_view>

namespace pp {

// `text` with each byte that is not part of valid UTF-8 written as \xNN, C0 controls and DEL as
// \n, \r, \t or \xNN, and C1 controls (U+0080..U+009F) as \u0080..\u009f. Printable text,
// including every other character, is kept as it is.
std::string EscapeForLog(std::string_view text);

}  // namespace pp
