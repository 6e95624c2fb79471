// What differs between the systems the archiver runs on, kept to a few
// small functions (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include "secret.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace qzm {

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

// The permission bits new files do not get (the process umask).
unsigned CreationMask();

// Writes UTF-8 text to stdout or stderr and flushes it. A Windows console
// is given the characters themselves, whatever its code page.
void WriteText(std::FILE* stream, std::string_view utf8);

// Reads one line from standard input as UTF-8, without its line end, into
// wiped memory; false at the end of input. A Windows console is read as
// characters, whatever its code page.
bool ReadLineInto(Secret& line);

} // namespace qzm
