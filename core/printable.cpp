/*
 * Walks a byte string as UTF-8, one sequence at a time, to find the first double quote or control
 * character and to render a name for messages. SequenceLength decides whether a well-formed
 * sequence starts at a position and how long it is. CodeAt decodes only what SequenceLength
 * accepted. Both public functions step ahead by that length, or by one byte when it is 0, so
 * malformed bytes are passed over one at a time.
 */
#include "core/printable.h"

namespace arkvel {
namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form of an
    // ASCII character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid, so its lead byte counts as one stray
    // byte.
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(at + i);
        // Only the first continuation byte has the narrowed range: E0 9F 80 fails because 9F is
        // below A0, while E0 A0 80 passes.
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// The character of a valid sequence of the given length at `at`.
char32_t CodeAt(std::string_view bytes, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    if (length == 1)
        return byte(0);
    // The lead byte keeps 7 - length payload bits: for length 3, 0x7F >> 3 is 0x0F, so E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t code = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (byte(i) & 0x3F);
    return code;
}

} // namespace

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::optional<char32_t> FirstUncarriable(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length != 0) {
            const char32_t c = CodeAt(bytes, at, length);
            if (c == U'"' || IsControlCharacter(c))
                return c;
        }
        // On a stray byte, length is 0, so the walk moves one byte to stay aligned on the next
        // possible lead.
        at += length == 0 ? 1 : length;
    }
    return std::nullopt;
}

std::string PrintableName(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        // A control character is escaped byte by byte, so U+0085 (C2 85) shows as \xC2\x85 rather
        // than as one escape.
        if (length == 0 || IsControlCharacter(CodeAt(bytes, at, length))) {
            // Every byte of the sequence, or the one stray byte.
            for (const char c : bytes.substr(at, length == 0 ? 1 : length)) {
                const auto u = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            }
            at += length == 0 ? 1 : length;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

} // namespace arkvel
