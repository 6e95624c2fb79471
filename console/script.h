#pragma once

// The pure parts of the console interpreter: reading "run.bat" into lines,
// telling the kinds of line apart, and turning a command line into the
// argument list a program receives.

#include <string>
#include <string_view>
#include <vector>

namespace arkvel::console {

// The lines of a script. Lines end with CR LF or with a bare LF; the line
// end is not part of the line. Text after the last line end is a line too.
std::vector<std::string> SplitScriptLines(std::string_view bytes);

// What a line of the script asks for.
enum class LineKind {
    Blank,   // nothing but spaces and tabs
    EchoOff, // "ECHO OFF": stop showing command lines before running them
    EchoOn,  // "ECHO ON": show them again
    Pause,   // "PAUSE": wait for a key
    Command, // anything else: a program to run
};

struct ScriptLine {
    LineKind kind = LineKind::Blank;
    // A leading "@" hides this one line even while echo is on.
    bool quiet = false;
    // The line without leading blanks and without the "@".
    std::string text;
};

// Key words are matched without regard to case; blanks around them are
// ignored.
ScriptLine ClassifyLine(std::string_view line);

// Every "%%" becomes "%", as the Windows command interpreter reads a batch
// file. A lone "%" stays as it is: variables are not expanded.
std::string UndoPercentDoubling(std::string_view text);

// Splits a command line into arguments as the Microsoft C runtime does.
// The first argument (the program) ends at the first space or tab outside
// quotes; quotes in it only switch quoting on and off, backslashes are
// plain. In every later argument, 2n backslashes followed by a quote give n
// backslashes and the quote switches quoting; 2n+1 backslashes followed by a
// quote give n backslashes and a literal quote; backslashes not followed by
// a quote stay as they are; inside quotes, "" gives a literal quote and
// quoting goes on.
std::vector<std::string> SplitCommandLine(std::string_view line);

} // namespace arkvel::console
