/*
 * Finds the programs and folders the POSIX launcher may use. It keeps only the absolute entries of
 * a search path, falling back to the system's default path, and looks programs up there as
 * executable regular files. It builds an environment whose PATH is replaced, and accepts a folder
 * only when the folder and every folder above it belong to root or the user and are closed to
 * others' writes. TerminalStartFolder picks the home folder under a similar rule, and
 * CurrentFolder reads the working folder, growing its buffer until it fits. Apart from the process
 * environment and the user id, the functions share no state.
 */
#include "core/launcher_places_posix.h"
#include "core/texts.h"

#include "core/errors.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

extern char** environ;

namespace arkvel {

namespace {

// The system's default search path.
std::string DefaultSearchPath() {
    // With no buffer, confstr returns the size needed, counting the terminating null; zero means
    // there is no value, so a fixed path is used.
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0)
        return "/usr/bin:/bin";
    std::string path(size, '\0');
    confstr(_CS_PATH, path.data(), size);
    // Drops the terminating null that size counts.
    path.resize(size - 1);
    return path;
}

// The absolute entries of a search path, in order. An empty or relative
// entry would search the current folder, the user's work folder, where
// anybody may have left a program.
std::vector<std::string> AbsoluteFolders(const std::string& path) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    // The "<=" visits an entry after the last colon; when start equals the size, path[start] reads
    // the string's terminating null, which is not '/'. Trace "/usr/bin::bin:/sbin" keeps
    // "/usr/bin" and "/sbin".
    while (start <= path.size()) {
        // find gives npos for the last entry, and min clamps that to the size.
        const std::size_t end = std::min(path.find(':', start), path.size());
        if (path[start] == '/' && end > start)
            folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

bool OwnedBySystemOrUser(const struct stat& info) { return info.st_uid == 0 || info.st_uid == getuid(); }

// A folder of the user's that others cannot write to.
bool IsOwnFolderClosedToWriting(const std::string& path) {
    struct stat info {};
    // A relative or missing HOME fails, as does any group or other write bit.
    return path.starts_with('/') && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give "".
    return value != nullptr ? std::string(value) : std::string();
}

std::string AbsoluteSearchPath(const std::string& path) {
    std::string kept;
    for (const std::string& folder : AbsoluteFolders(path))
        kept += (kept.empty() ? "" : ":") + folder;
    // PATH unset, or holding only entries such as ".:bin", gives the system's default path.
    return kept.empty() ? DefaultSearchPath() : kept;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to an executable regular file counts; access checks execute
    // permission for the real user.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(const std::string& name, const std::string& searchPath) {
    // A name with a slash is taken as given, relative or not, without searching.
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& folder : AbsoluteFolders(searchPath))
        if (IsExecutableFile(folder + "/" + name))
            return folder + "/" + name;
    return std::nullopt;
}

std::vector<std::string> EnvironmentWithPath(const std::string& searchPath) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("PATH="))
            variables.emplace_back(*entry);
    // Every "PATH=" entry is dropped and one appended, so the child sees exactly searchPath.
    variables.push_back("PATH=" + searchPath);
    return variables;
}

std::optional<std::string> PrivateFolder(const std::string& path) {
    if (!path.starts_with('/'))
        return std::nullopt;
    // realpath resolves links and "..", so the checks below apply to the real folders; unique_ptr
    // frees its buffer.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    const std::string resolved = real.get();
    // Each folder from the root down: a folder others may write to without
    // the sticky bit lets them rename what lies in it.
    std::vector<std::string> folders{"/"};
    // Trace "/home/u/w": "/", "/home", "/home/u", then "/home/u/w".
    for (std::size_t at = resolved.find('/', 1); at != std::string::npos; at = resolved.find('/', at + 1))
        folders.push_back(resolved.substr(0, at));
    if (resolved != "/")
        folders.push_back(resolved);
    struct stat info {};
    for (const std::string& folder : folders) {
        if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !OwnedBySystemOrUser(info))
            return std::nullopt;
        const bool sticky = (info.st_mode & S_ISVTX) != 0;
        // The address comparison picks out the last folder, which the stricter rule below handles.
        if (&folder != &folders.back() && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sticky)
            return std::nullopt;
    }
    // The last one: the user's own and closed to others, or sticky.
    if (!(info.st_uid == getuid() && (info.st_mode & 077) == 0) && (info.st_mode & S_ISVTX) == 0)
        return std::nullopt;
    return resolved;
}

std::string TerminalStartFolder() {
    const std::string home = Environment("HOME");
    if (IsOwnFolderClosedToWriting(home))
        return home;
    // The buffer is fixed; if getpwuid_r reports an error, the function falls through to "/".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsOwnFolderClosedToWriting(found->pw_dir))
        return found->pw_dir;
    return "/";
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    // On ERANGE the buffer doubles, 4096 then 8192 and so on; any other errno throws with the
    // system's error text.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw ActionError(Fill(Said("arkvel::Core",
                                        "The console window cannot be opened because the current folder "
                                        "cannot be determined: %1."),
                                   {std::strerror(errno)}));
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace arkvel
