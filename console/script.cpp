/*
 * Reads a batch script's bytes into lines, sorts each line into blank, echo switch, pause or
 * command (noting a leading "@"), turns "%%" back into "%", and splits a command line into a
 * program and its arguments by Microsoft C runtime rules. Each function is pure and none shares
 * state with another, so they can be called in any order.
 */
#include "console/script.h"

#include <cctype>

namespace arkvel::console {

namespace {

// Only space and tab count as blanks; a CR, form feed or other whitespace stays part of the text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only text is upper-cased, so word must be given in capitals: "echo" matches "ECHO", but a
// lower-case word would never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

// "ECHO", then one or more blanks, then the given word.
bool IsEchoSwitch(std::string_view text, std::string_view word) {
    // Needs four letters and a blank, so "ECHO" alone or "ECHOOFF" falls through and ClassifyLine
    // makes it a Command.
    if (text.size() < 5 || !EqualsIgnoringCase(text.substr(0, 4), "ECHO") || !IsBlank(text[4]))
        return false;
    // The rest starts at the blank; trimming drops it and any further blanks, so "echo    off"
    // matches.
    return EqualsIgnoringCase(TrimBlanks(text.substr(4)), word);
}

} // namespace

std::vector<std::string> SplitScriptLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // An empty remainder ends the loop, so empty input gives no lines and a final LF adds no empty
    // line: "a\n\nb\n" gives "a", "", "b".
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // Only one CR before the LF goes; "a\r\r\n" keeps one "\r".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        // npos + 1 wraps to zero, which would leave bytes unchanged and loop forever.
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

ScriptLine ClassifyLine(std::string_view line) {
    ScriptLine result;
    std::string_view text = line;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Only one "@" is taken; "@@x" keeps the second in text. A lone "@" gives a quiet Blank line.
    if (!text.empty() && text.front() == '@') {
        result.quiet = true;
        text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
    }
    // Trailing blanks stay in text; only the kind test uses the trimmed word.
    result.text = std::string(text);

    const std::string_view word = TrimBlanks(text);
    // PAUSE must be the whole word, so "PAUSE now" is a Command.
    if (word.empty())
        result.kind = LineKind::Blank;
    else if (EqualsIgnoringCase(word, "PAUSE"))
        result.kind = LineKind::Pause;
    else if (IsEchoSwitch(word, "OFF"))
        result.kind = LineKind::EchoOff;
    else if (IsEchoSwitch(word, "ON"))
        result.kind = LineKind::EchoOn;
    else
        result.kind = LineKind::Command;
    return result;
}

std::string UndoPercentDoubling(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        // Trace "%%%": the first pair gives one "%", and the third is lone and copied, giving
        // "%%".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return result;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();

    while (i < n && IsBlank(line[i]))
        ++i;
    // A line of blanks gives no arguments, not one empty one.
    if (i == n)
        return args;

    // The program: quotes switch quoting, nothing is escaped.
    std::string program;
    bool inQuotes = false;
    // A quote never enters the program, so "\"a b\"c" gives the program "a bc".
    for (; i < n; ++i) {
        const char c = line[i];
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && IsBlank(c))
            break;
        else
            program += c;
    }
    args.push_back(std::move(program));

    for (;;) {
        // A trailing run of blanks adds no empty argument.
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i == n)
            break;

        std::string arg;
        inQuotes = false;
        while (i < n) {
            // The run is counted first because its meaning depends on whether a quote follows it.
            std::size_t backslashes = 0;
            while (i < n && line[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < n && line[i] == '"') {
                // Three backslashes then a quote give one backslash and a literal quote; two give
                // one backslash and switch quoting.
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    arg += '"';
                } else if (inQuotes && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    ++i;
                } else {
                    inQuotes = !inQuotes;
                }
                ++i;
                continue;
            }
            arg.append(backslashes, '\\');
            // An unclosed quote runs to the end of the line, keeping every blank inside it.
            if (i == n || (!inQuotes && IsBlank(line[i])))
                break;
            arg += line[i];
            ++i;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

} // namespace arkvel::console
