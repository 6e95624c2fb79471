#pragma once

#include "core/wide_windows.h"
#include "tests/support/folders.h"

#include <optional>
#include <string>
#include <string_view>

namespace arkvel::testing {

using arkvel::ToUtf8;
using arkvel::ToWide;

// The folder holding the running test program; the recording stub and the
// expected run scripts lie there.
std::wstring ProgramFolder();

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadBytes(const std::wstring& path);
bool Exists(const std::wstring& path);

// Ends every process this one started, and theirs, waiting a bounded time
// for each: consoles left at "PAUSE" must not outlive the test.
void EndChildProcesses();

} // namespace arkvel::testing
