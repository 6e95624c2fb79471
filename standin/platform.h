// What differs between the systems the archiver runs on, kept to a few
// small functions (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include "secret.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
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

// A Windows console is given characters, whatever its code page, and
// read as characters. These do that and return true (or the line read)
// when the stream is such a console; otherwise they do nothing and return
// false (or nothing), and the caller uses the C library's bytes.
bool WriteToConsole(std::FILE* stream, std::string_view utf8);
// One line from a console into wiped memory, as UTF-8 without its line
// end; false at the end of input.
std::optional<bool> ReadConsoleLine(Secret& line);

} // namespace qzm
