#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// A control character: C0 (U+0000..U+001F), DEL and C1 (U+0080..U+009F).
// None of them can stand in a name on a command line or in a message.
bool IsControlCharacter(char32_t c);

// Whether the text holds a control character, in a valid UTF-8 sequence
// (bytes that are no UTF-8 are not characters, and not controls).
bool HasControlCharacter(std::string_view bytes);

// The text as it can be shown in a message: valid UTF-8 stays as it is;
// every byte of a control character and every byte that is not part of
// valid UTF-8 is written as "\xHH", upper case (a name "a\xFF.txt" shows
// as the text a\xFF.txt).
std::string PrintableName(std::string_view bytes);

} // namespace arkvel
