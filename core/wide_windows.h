#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// UTF-8 to UTF-16 for the wide Windows interfaces. Throws ActionError when
// the text is not valid UTF-8.
std::wstring ToWide(std::string_view utf8);

// UTF-16 from the wide Windows interfaces to UTF-8.
std::string ToUtf8(std::wstring_view wide);

// The system's own sentence for an error code, without its line end.
std::string SystemMessage(unsigned long code);

} // namespace arkvel
