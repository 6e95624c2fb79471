// Names as Windows holds them (UTF-16) and as the program and the archive
// hold them (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace qzm {

// Windows takes any 16-bit units in a name, a surrogate without its pair
// among them. Such a surrogate is written as the three bytes its code
// point would take: no valid UTF-8 holds them, so the name is refused
// where UTF-8 is needed and printed escaped, and it converts back to the
// same units.
std::string Utf8FromUtf16(std::u16string_view units);

// The reverse of Utf8FromUtf16; a byte that starts no sequence becomes
// U+FFFD.
std::u16string Utf16FromUtf8(std::string_view bytes);

} // namespace qzm
