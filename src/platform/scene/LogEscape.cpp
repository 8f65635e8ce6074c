/*
 * Makes arbitrary bytes fit for a log entry in at most two passes. The first looks for a byte
 * outside printable ASCII and, finding none, hands back a plain copy. The second walks the text
 * and asks the UTF-8 check how many bytes belong together at each byte from 0x80 up. A valid
 * sequence is consumed whole and a broken one only by its first byte, so decoding resumes at the
 * very next byte.
 */
#include "platform/scene/LogEscape.h"

#include <fmt/format.h>

namespace pp {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes in the valid UTF-8 sequence starting at `at`, or 0 when none starts there. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the range allowed for the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would spell U+0000 in three bytes, and ED A0 80 the surrogate U+D800; narrowing
        // the second byte rules out both.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before byte(1) is read: a lead at the very end of the text has nothing after it.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

bool NeedsEscape(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) return true;
    }
    return false;
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);  // the usual entry: plain ASCII
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (b >= 0x20 && b < 0x7F) {
            out.push_back(text[at++]);
        } else if (b == '\n') {
            out += "\\n";
            ++at;
        } else if (b == '\r') {
            out += "\\r";
            ++at;
        } else if (b == '\t') {
            out += "\\t";
            ++at;
        } else if (const std::size_t length = b >= 0x80 ? SequenceLength(text, at) : 0) {
            const auto second = static_cast<unsigned char>(text[at + 1]);
            if (b == 0xC2 && second <= 0x9F) {
                out += fmt::format("\\u{:04x}", second);  // C2 80..C2 9F is U+0080..U+009F
            } else {
                out.append(text, at, length);
            }
            at += length;
        } else {
            out += fmt::format("\\x{:02x}", b);
            ++at;
        }
    }
    return out;
}

}  // namespace pp
