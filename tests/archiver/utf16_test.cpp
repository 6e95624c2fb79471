// Names between UTF-16, as Windows holds them, and UTF-8, as the archive
// holds them: every name Windows can hold converts to bytes and back to
// the same units, and only valid names become valid UTF-8.
#include "archiver/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qzm::Utf16FromUtf8;
using qzm::Utf8FromUtf16;

// Every name Windows can hold converts to bytes and back to the same
// units: characters at the edges of each UTF-8 length, and a surrogate
// without its pair, which Windows takes in a name, as its code point's
// three bytes, which no valid UTF-8 holds, so the file it names can still
// be named and opened.
TEST(Utf16Names, NamesWindowsHoldsConvertToBytesAndBack) {
    const struct {
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"a.txt", "a.txt"},
        {u"Привет.txt", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt"},
        {u"日本語.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt"},
        {u"\U0001F600 smile.txt", "\xF0\x9F\x98\x80 smile.txt"},
        {u"\u007F\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        {u"\uD7FF\uE000\uFFFD\uFFFF", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xEF\xBF\xBF"},
        {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Surrogates without their pair.
        {u"a\xD800", "a\xED\xA0\x80"},
        {u"\xDC00z", "\xED\xB0\x80z"},
        {u"\xDBFF\xDBFF\xDFFF", "\xED\xAF\xBF\xF4\x8F\xBF\xBF"},
        {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8FromUtf16(c.units), c.bytes) << c.bytes;
        EXPECT_EQ(Utf16FromUtf8(c.bytes), c.units) << c.bytes;
    }
}

// Bytes that are no UTF-8 at all: one U+FFFD for each byte that starts no
// whole sequence, the rest read on after it.
TEST(Utf16Names, BytesThatStartNoSequenceBecomeReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},                     // overlong NUL
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},           // overlong '/'
        {"\xE6\x97", u"\uFFFD\uFFFD"},                     // cut short at the end
        {"\xE6\x97z", u"\uFFFD\uFFFDz"},                   // cut short before a letter
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80", u"\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16FromUtf8(c.bytes), c.units) << c.bytes;
}

} // namespace
