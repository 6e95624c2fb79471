#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace arkvel::ui {
struct AppContext;
}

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
    // Set when the program ends at once with this status: --help,
    // --version, or a command line it does not understand.
    std::optional<int> exitStatus;
    // What to print then, and whether it goes to standard error.
    QString text;
    bool toStandardError = false;
};

// Parses the arguments (the program's name first). Needs no application
// object and touches no window system.
CommandLine ParseCommandLine(const QStringList& arguments);

// The program's arguments as text, read without an application object.
// Implemented per platform (command_line_posix.cpp,
// command_line_windows.cpp).
QStringList ProgramArguments(int argc, char* argv[]);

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
