#include "core/native.h"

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
        throw ActionError("The command cannot be written in the console's code page " + std::to_string(codePage) + ".");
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

// The operand that holds position `at`: the quoted text around it, or else
// the word between blanks, so the message names what the user chose.
std::wstring OperandAround(std::wstring_view line, std::size_t at) {
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < at; ++i) {
        if (line[i] == L'"') {
            quoted = !quoted;
            if (quoted)
                start = i + 1;
        } else if (line[i] == L' ' && !quoted) {
            start = i + 1;
        }
    }
    std::size_t end = at;
    while (end < line.size() && line[end] != (quoted ? L'"' : L' '))
        ++end;
    return std::wstring(line.substr(start, end - start));
}

// The run script writes every "%" of the command as "%%"; the user's name
// has one.
std::wstring UndoPercentDoubling(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] == L'%')
            ++i;
    }
    return out;
}

// Names the first character the code page cannot hold and the operand it
// stands in.
[[noreturn]] void RefuseCharacter(std::wstring_view text, UINT codePage) {
    std::size_t at = 0;
    std::size_t length = 1;
    for (; at < text.size(); at += length) {
        length = CharLength(text, at);
        if (!ToCodePage(codePage, text.substr(at, length)))
            break;
    }
    const std::size_t newline = text.rfind(L'\n', at);
    const std::size_t lineStart = newline == std::wstring_view::npos ? 0 : newline + 1;
    std::size_t lineEnd = text.find(L'\r', at);
    if (lineEnd == std::wstring_view::npos)
        lineEnd = text.size();
    const std::wstring_view line = text.substr(lineStart, lineEnd - lineStart);
    const std::wstring name = UndoPercentDoubling(OperandAround(line, at - lineStart));
    throw ActionError("\"" + ToUtf8(name) + "\" cannot be passed to the archiver: the character \"" +
                      ToUtf8(text.substr(at, length)) + "\" is not in the console's code page " +
                      std::to_string(codePage) + ".");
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
        RefuseCharacter(wide, codePage);
    return *bytes;
}

} // namespace arkvel
