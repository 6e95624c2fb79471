#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace arkvel::ui {
struct AppContext;
struct GivenPath;
} // namespace arkvel::ui

namespace arkvel::app {

// What the program was asked for on its command line, the way a file
// manager passes files: paths alone open them (an archive is extracted,
// anything else archived); --list, --test, --extract-here and
// --extract-to-folder take archives and run at once without a window;
// --compress opens the create wizard with its paths.
struct CommandLine {
    enum class Action { Open, List, Test, ExtractHere, ExtractToFolder, Compress };
    Action action = Action::Open;
    QStringList paths;
    // The arguments whose bytes are not valid text, as ProgramArguments
    // gives them (escaped): refused by name wherever they stand.
    QStringList notText;
    // Set when the program ends at once with this status: --help,
    // --version, or a command line it does not understand.
    std::optional<int> exitStatus;
    // What to print then, and whether it goes to standard error.
    QString text;
    bool toStandardError = false;
};

// Parses the arguments (the program's name first); notText lists those
// whose bytes are not valid text. Needs no application object and touches
// no window system. Every argument that is not one of the program's own
// options is a path, and after "--" every one is: the application object
// never sees them.
CommandLine ParseCommandLine(const QStringList& arguments, const QStringList& notText = {});

// The program's arguments as text, read without an application object. An
// argument whose bytes are not valid text comes with them escaped
// ("a\xFF.qzm") and is listed by ArgumentsNotText. Implemented per
// platform (command_line_posix.cpp, command_line_windows.cpp).
QStringList ProgramArguments(int argc, char* argv[]);
QStringList ArgumentsNotText(int argc, char* argv[]);

// The command line's paths as given, those that are not valid text marked
// as such.
QList<ui::GivenPath> GivenPaths(const CommandLine& commandLine);

// Prints what the command line asks to print: on the console where there
// is one, else in a message box (a Windows program started from Explorer).
// Implemented per platform.
void PrintCommandLineText(const CommandLine& commandLine);

// Whether the action runs in a console alone, without the main window.
bool RunsWithoutWindow(const CommandLine& commandLine);

// Carries out the command line's request once the main window is up:
// opens the extract wizard or the create wizard at the paths given. A
// refusal is told through the context's showInfo.
void OpenFromCommandLine(ui::AppContext& context, const CommandLine& commandLine);

} // namespace arkvel::app
