// File names travel as UTF-8 everywhere inside the program and in the
// archive; these convert at the file-system boundary (platform_posix.cpp,
// platform_windows.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace qzm {

// On POSIX a name is its bytes. On Windows it is UTF-16, taken from and
// given to the system's wide calls; a surrogate without its pair comes out
// as bytes that are not UTF-8, and goes back in as the same surrogate
// (utf16.h).
std::filesystem::path FromUtf8(const std::string& s);
std::string ToUtf8(const std::filesystem::path& p);

// Whether `s` is well-formed UTF-8.
bool IsUtf8(const std::string& s);

// A name made safe to print: every byte of a control character (C0, DEL,
// C1, and the bidirectional
// overrides and isolates) and every byte that is not UTF-8 written as "\xHH", upper case, as the
// front end writes names. The archiver keeps its own copy: it is a program
// of its own (see CONTRIBUTING.md).
std::string Printable(const std::string& utf8);

inline std::string Shown(const std::filesystem::path& p) { return Printable(ToUtf8(p)); }

} // namespace qzm
