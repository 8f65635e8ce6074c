/*
 * Capitalizes UTF-8 text one code point at a time: Utf8Upper decodes at its index, maps the result
 * through Upper and encodes it again, copying bytes that do not decode.
 */
#include "util/Utf8Case.h"

#include <cstdint>

namespace pp {
namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    // Latin Extended-A pairs capital, small; the three runs below are offset by one.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the small letter is the even one: ž, 0x17E, becomes 0x17D. Codes between the runs, such
    // as 0x138 and 0x149, fall through unchanged.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ (ё among them)
    return c;
}

// The code point at `i` and its length in bytes; 0 for a byte that does not start one.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = b(0);
    length = lead < 0x80           ? 1
             : (lead >> 5) == 0x6  ? 2
             : (lead >> 4) == 0xE  ? 3
             : (lead >> 3) == 0x1E ? 4
                                   : 0;
    // Checked before any following byte is read, so a sequence cut off by the end of the text is
    // refused.
    if (length == 0 || i + length > s.size()) return length = 0, 0;
    if (length == 1) return lead;
    // Keeps the lead byte's payload bits. For é, C3 A9, 0x7F >> 2 is 0x1F and leaves 3; the next
    // byte adds 0x29, giving 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((b(k) & 0xC0) != 0x80) return length = 0, 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Utf8Upper(std::string_view text) {
    std::string out;
    // Enough for the whole result, as no capital here takes more bytes than its small letter.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t c = Decode(text, i, length);
        // The length is tested, not the code point, because a zero byte is a valid character of
        // length 1. Moving on by one byte lets decoding pick up again at the next good lead byte.
        if (length == 0) {
            out += text[i++];
            continue;
        }
        Encode(Upper(c), out);
        i += length;
    }
    return out;
}

}  // namespace pp
