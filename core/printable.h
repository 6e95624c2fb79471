#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arkvel {

// A control character: C0 (U+0000..U+001F), DEL and C1 (U+0080..U+009F).
// None of them can stand in a name on a command line or in a message.
bool IsControlCharacter(char32_t c);

// The one rule for a text on a command line, as one operand or as the
// program's folder: it holds no double quote and no control character. The
// first character that breaks it, or none; bytes that are no UTF-8 are not
// characters and break nothing.
std::optional<char32_t> FirstUncarriable(std::string_view bytes);

// The text as it can be shown in a message: valid UTF-8 stays as it is;
// every byte of a control character and every byte that is not part of
// valid UTF-8 is written as "\xHH", upper case (a name "a\xFF.txt" shows
// as the text a\xFF.txt).
std::string PrintableName(std::string_view bytes);

} // namespace arkvel
