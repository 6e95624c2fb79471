#include "archiver/utf8_path.h"

namespace qzm {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, 0 if none.
std::size_t SequenceAt(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

// C1 controls (U+0080..U+009F; U+009B starts a terminal escape sequence)
// and the bidirectional embeddings, overrides and isolates (U+202A..U+202E,
// U+2066..U+2069), which can make a name show other than it is.
bool IsHiddenControl(const std::string& s, std::size_t i, std::size_t n) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (n == 2)
        return at(i) == 0xC2 && at(i + 1) <= 0x9F;
    if (n == 3 && at(i) == 0xE2)
        return (at(i + 1) == 0x80 && at(i + 2) >= 0xAA && at(i + 2) <= 0xAE) ||
               (at(i + 1) == 0x81 && at(i + 2) >= 0xA6 && at(i + 2) <= 0xA9);
    return false;
}

} // namespace

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceAt(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Printable(const std::string& utf8) {
    // The front end escapes names the same way (its PrintableName); the
    // tests hold the two to it.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = SequenceAt(utf8, i);
        const auto c = static_cast<unsigned char>(utf8[i]);
        // C0, DEL, and C1 (U+0080..U+009F: 0xC2 and 0x80..0x9F).
        const bool control = n != 0 && (c < 0x20 || c == 0x7f || IsHiddenControl(utf8, i, n));
        if (n == 0 || control) {
            for (std::size_t k = 0; k < (n == 0 ? 1 : n); ++k) {
                const auto b = static_cast<unsigned char>(utf8[i + k]);
                out += "\\x";
                out += hex[b >> 4];
                out += hex[b & 15];
            }
            i += n == 0 ? 1 : n;
        } else {
            out.append(utf8, i, n);
            i += n;
        }
    }
    return out;
}

} // namespace qzm
