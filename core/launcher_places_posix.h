#pragma once

#include <optional>
#include <string>
#include <vector>

namespace arkvel {

// The value of an environment variable; empty when unset.
std::string Environment(const char* name);

// The search path with its empty and relative entries left out (they would
// search the current folder); the system's default search path when
// nothing is left.
std::string AbsoluteSearchPath(const std::string& path);

// Whether the path names a regular file this user may run.
bool IsExecutableFile(const std::string& path);

// The program's full path: a name with a slash is taken as it is, any
// other name is looked up in the absolute folders of the search path.
std::optional<std::string> FindProgram(const std::string& name, const std::string& searchPath);

// The process's environment with PATH set to searchPath.
std::vector<std::string> EnvironmentWithPath(const std::string& searchPath);

// Whether nobody but the user and the system can change what lies in the
// folder: every folder on its real path belongs to root or the user and is
// open to writing by others only with the sticky bit; the folder itself is
// the user's and closed to others, or sticky. The real path, or nothing.
std::optional<std::string> PrivateFolder(const std::string& path);

// A folder for the terminal to start in that nobody else controls: the
// user's home when it is the user's and closed to writing by others, else
// the root folder.
std::string TerminalStartFolder();

// The process's current folder; throws ActionError when it cannot be
// determined.
std::string CurrentFolder();

} // namespace arkvel
