#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// The text as it can be shown in a message: valid UTF-8 stays as it is,
// control characters and bytes that are not part of valid UTF-8 are written
// as "\xHH" (a name "a\xFF.txt" shows as the text a\xFF.txt).
std::string PrintableName(std::string_view bytes);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

} // namespace arkvel
