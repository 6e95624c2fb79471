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
// anything else archived); --list and --test take one archive.
struct CommandLine {
    enum class Action { Open, List, Test };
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

// Prints what the command line asks to print: on the console where there
// is one, else in a message box (a Windows program started from Explorer).
// Implemented per platform.
void PrintCommandLineText(const CommandLine& commandLine);

// Carries out the command line's request once the main window is up:
// opens the extract wizard, the list dialog or the create wizard at the
// paths given, or runs the archiver's test. A refusal is told through the
// context's showInfo.
void OpenFromCommandLine(ui::AppContext& context, const CommandLine& commandLine);

} // namespace arkvel::app
