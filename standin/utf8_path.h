// File names travel as UTF-8 everywhere inside the program and in the
// archive; these convert at the file-system boundary.
#pragma once

#include <filesystem>
#include <string>

namespace qzm {

inline std::filesystem::path FromUtf8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

inline std::string ToUtf8(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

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
