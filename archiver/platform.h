// What differs between the systems the archiver runs on, kept to a few
// small functions (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include "archiver/secret.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

struct archive_entry;

namespace qzm {

// Sets the C library's locale so that the tar library converts names as
// UTF-8 where the system allows it.
void UseUtf8Locale();

// A name (UTF-8) into a tar entry, and an entry's name out of it, in the
// form in which the tar library keeps it intact on this system: UTF-8 on
// POSIX, UTF-16 on Windows, where its narrow form is the system's code
// page. The pax headers hold it as UTF-8 either way.
void SetEntryName(::archive_entry* entry, const std::string& utf8);
std::string EntryName(::archive_entry* entry);

// The command line's arguments after the program name, as UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

// Whether standard input (0) or output (1) is a terminal or console.
bool IsTerminal(int fd);

// Turns echo off on the console's input; the returned function turns it
// back on. Empty when input is no console.
std::function<void()> EchoOff();

// Opens a file by its name on this system (wide on Windows).
std::FILE* OpenFile(const std::filesystem::path& p, const char* mode);

// Sets an open file's modification time to `t` seconds since 1970, or
// the nearest time the file system holds; false when it cannot be set.
// Through the open file: no second look-up of its name.
bool SetModificationTime(std::FILE* f, std::int64_t t);

// Gives an open file the permission bits `mode` (on Windows: read-only
// when the owner may not write); false when they cannot be set.
bool SetPermissions(std::FILE* f, unsigned mode);

// The longest file name (in the system's units) the folder's file system
// takes.
std::size_t LongestName(const std::filesystem::path& folder);

// Local calendar time of `t`; false when the calendar functions cannot
// represent it.
bool LocalTime(std::time_t t, std::tm& out);

// Whether `c` separates folders in a stored name on this system. Stored
// names always use '/'; a '\' is an ordinary character on POSIX.
bool IsNameSeparator(char c);

// Why a stored name (whole) or one of its steps cannot be extracted
// safely here; empty when it can.
std::string UnsafeWholeName(const std::string& name);
std::string UnsafeNameStep(const std::string& step);

// A file's modification time in seconds since 1970, 0 when unknown. Read
// in whole seconds: times centuries away do not fit a count in nanoseconds.
std::time_t ModificationTime(const std::filesystem::path& p);

// A symbolic link's target as the link holds it (UTF-8), and the link's
// own modification time. Nothing when `p` is no symbolic link, or when
// links are not stored on this system (Windows: they are followed, as
// before).
struct SymbolicLink {
    std::string target;
    std::time_t mtime = 0;
};
std::optional<SymbolicLink> ReadSymbolicLink(const std::filesystem::path& p);

// Which file a name stands for, when it has more than one name (hard
// links), so that the others can be stored as links to the first.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// What is stored of the regular file `p` (a link to one is followed):
// its size, its modification time as ModificationTime() reads it, and its
// identity when `p` itself has more than one name (never told on
// Windows). Looked up at once, with one call where the system allows.
// Nothing when it cannot be looked up: `error` says why.
struct FileFacts {
    std::uint64_t size = 0;
    std::time_t mtime = 0;
    std::optional<FileIdentity> shared;
};
std::optional<FileFacts> RegularFileFacts(const std::filesystem::path& p, std::error_code& error);

// Makes a symbolic link named `at` holding `target` as it is: the target
// is never looked up. Empty when made, else why not (on Windows making a
// link needs a privilege or developer mode).
std::string MakeSymbolicLink(const std::string& target, const std::filesystem::path& at);

// A link entry's target (UTF-8), symbolic or hard; empty when it has none.
std::string EntrySymbolicLink(::archive_entry* entry);
std::string EntryHardLink(::archive_entry* entry);

// How many files the process may have open at once.
std::size_t OpenFilesAllowed();

// How often the calling thread has waited in the kernel so far (for a
// disk, a lock, a pipe), as opposed to being made to wait while other
// threads had the cores; none where the system does not count that.
std::optional<std::uint64_t> TimesThisThreadWaited();

// The permission bits new files do not get (the process umask), read
// once: first called before any thread starts.
unsigned CreationMask();

// A Windows console is given characters, whatever its code page, and
// read as characters. These do that and return true (or the line read)
// when the stream is such a console; otherwise they do nothing and return
// false (or nothing), and the caller uses the C library's bytes.
bool WriteToConsole(std::FILE* stream, std::string_view utf8);
// One byte of standard input read from its descriptor, unbuffered; -1 at
// its end, on an error or an interruption.
int ReadInputByte();

// One line from a console into wiped memory, as UTF-8 without its line
// end; false at the end of input.
std::optional<bool> ReadConsoleLine(Secret& line);

} // namespace qzm
