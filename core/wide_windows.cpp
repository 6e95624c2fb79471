/*
 * Converts text between UTF-8 and UTF-16 with the system code page functions. Each conversion
 * first asks for the length, then converts into a string of exactly that size. SystemMessage turns
 * an error code into the system's sentence in UTF-8.
 */
#include "core/wide_windows.h"
#include "core/texts.h"

#include "core/errors.h"

#include <windows.h>

namespace arkvel {

std::wstring ToWide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With MB_ERR_INVALID_CHARS, the sizing call returns 0 for invalid UTF-8, and that case
    // throws. The explicit length means no terminator is counted.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0)
        throw ActionError(
            Said("arkvel::Core", "The command cannot be written into the run script: it is not valid UTF-8 text."));
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string ToUtf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // If the sizing call fails, n is 0 and the result is an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The system's own sentence for an error code, without its line end.
std::string SystemMessage(unsigned long code) {
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer
    // through &buffer. It is freed with LocalFree once copied.
    wchar_t* buffer = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (n == 0)
        return Fill(Said("arkvel::Core", "error %1"), {std::to_string(code)});
    std::wstring text(buffer, n);
    LocalFree(buffer);
    // "Access is denied.\r\n" becomes "Access is denied", so a pattern such as Fail's can add its
    // own period.
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return ToUtf8(text);
}

} // namespace arkvel
