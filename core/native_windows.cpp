#include "core/native.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/wide_windows.h"

#include <windows.h>

#include <optional>
#include <string>

namespace arkvel {
namespace {

// Converts to the code page without best-fit substitution: a character the
// code page has no place for must not silently become a look-alike (which
// could name another file) or a question mark. Nothing when such a
// character is in the text.
std::optional<std::string> ToCodePage(UINT codePage, std::wstring_view wide) {
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int n =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &usedDefault);
    if (usedDefault)
        return std::nullopt;
    if (n <= 0)
        throw ActionError(Fill(Said("arkvel::Core", "The command cannot be written in the console's code page %1."),
                               {std::to_string(codePage)}));
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// One character of the text: a single UTF-16 unit or a surrogate pair.
std::size_t CharLength(std::wstring_view text, std::size_t at) {
    if (at + 1 < text.size() && IS_HIGH_SURROGATE(text[at]) && IS_LOW_SURROGATE(text[at + 1]))
        return 2;
    return 1;
}

// The first character the code page cannot hold, or nothing.
std::optional<std::wstring> FirstUncarried(std::wstring_view text, UINT codePage) {
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        length = CharLength(text, at);
        if (!ToCodePage(codePage, text.substr(at, length)))
            return std::wstring(text.substr(at, length));
    }
    return std::nullopt;
}

} // namespace

char NativeSeparator() { return '\\'; }

// cmd.exe reads a batch file in the console's code page, which for a new
// console is the OEM code page.
std::string EncodeForRunScript(std::string_view utf8) {
    const std::wstring wide = ToWide(utf8);
    const UINT codePage = GetOEMCP();
    if (codePage == CP_UTF8)
        return std::string(utf8);
    auto bytes = ToCodePage(codePage, wide);
    if (!bytes)
        throw ActionError(Fill(Said("arkvel::Core", "The command cannot be written in the console's code page %1."),
                               {std::to_string(codePage)}));
    return *bytes;
}

std::string RunScriptEncodingProblem(std::string_view utf8) {
    std::wstring wide;
    try {
        wide = ToWide(utf8);
    } catch (const ActionError&) {
        return Said("arkvel::Core", "it is not valid text");
    }
    const UINT codePage = GetOEMCP();
    if (codePage == CP_UTF8)
        return {};
    const std::optional<std::wstring> character = FirstUncarried(wide, codePage);
    if (!character)
        return {};
    return Fill(Said("arkvel::Core", "the character \"%1\" is not in the console's code page %2"),
                {ToUtf8(*character), std::to_string(codePage)});
}

} // namespace arkvel
