/*
 * Converts between UTF-16 and UTF-8 by way of code points. A surrogate without its pair is carried
 * through as its own three-byte form in both directions, so such a name survives a round trip. In
 * UTF-8 input, a malformed, truncated or overlong sequence, or one past U+10FFFF, turns into
 * U+FFFD.
 */
#include "utf16.h"

namespace qzm {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void Append(std::string& out, char32_t c) {
    const auto byte = [&](char32_t b) { out.push_back(static_cast<char>(static_cast<unsigned char>(b))); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void Append(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // For U+1F600, c - 0x10000 is 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the
        // low unit is 0xDC00 + 0x200 = 0xDE00.
        out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

} // namespace

std::string Utf8FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // This reverses the split: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        Append(out, c); // a surrogate left alone keeps its three bytes
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = at(i);
        std::size_t n = 0;
        char32_t c = 0, least = 0;
        if (lead < 0x80) {
            n = 1, c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            n = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            n = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            n = 4, c = lead & 0x07, least = 0x10000;
        }
        // A sequence cut off by the end of the input counts as not whole.
        bool whole = n != 0 && i + n <= bytes.size();
        for (std::size_t k = 1; whole && k < n; ++k) {
            whole = (at(i + k) & 0xC0) == 0x80;
            c = c << 6 | (at(i + k) & 0x3F);
        }
        // Overlong forms and code points past U+10FFFF stand for nothing;
        // a surrogate's three bytes stand for that surrogate.
        if (!whole || c < least || c > 0x10FFFF) {
            // Only the lead byte is replaced, so the bytes after it are scanned again as possible
            // starts. E0 80 80 decodes to 0, which is below 0x800, so it is overlong and gets one
            // U+FFFD for E0.
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        Append(out, c);
        i += n;
    }
    return out;
}

} // namespace qzm
