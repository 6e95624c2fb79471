#pragma once

#include "app/command_line.h"

#include <QString>

#include <functional>

namespace arkvel::ui {
struct AppContext;
struct PathRequest;
} // namespace arkvel::ui

namespace arkvel::app {

// Whether "run.bat" may be written into the folder: this user can write it
// and owns it, so nobody else can change the script there. Implemented per
// platform (folder_access_posix.cpp, folder_access_windows.cpp).
bool FolderTakesRunScript(const QString& folder);

// A folder of this user's own for the run script when the files' folder
// cannot take it: the session's runtime folder, else the home folder.
QString OwnScriptFolder();

// The folder the files of a request lie in: an archive's or the files'
// folder, a whole folder's parent. Empty for a refusal.
QString FilesFolder(const ui::PathRequest& request);

// Started with files, the program works in their folder, so that "run.bat"
// and "actual folder" are beside them whatever started the program; a
// folder that cannot take "run.bat" leaves the current folder as it is.
void EnterFilesFolder(const ui::PathRequest& request);

// Carries out --list, --test, --extract-here and --extract-to-folder without
// any window: every archive's command in one script, run in turn in one
// console. The script lies in the first archive's folder; when that cannot
// take it, List and Test put it into OwnScriptFolder() and say so in the
// console, and an extract is refused, naming the folder. done is called on
// the main thread once the program may end: the console has its script,
// or the user was told why nothing runs.
void RunWithoutWindow(ui::AppContext& context, const CommandLine& commandLine, const std::function<void()>& done);

} // namespace arkvel::app
