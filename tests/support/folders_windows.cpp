/*
 * On Windows, TempFolder's folder is named from the long temporary folder, the prefix, the process
 * id and a counter, as in "<temp>\arkvel-test-4312-1". CreateDirectoryW both tests and claims each
 * name, so no other caller can take it in between.
 */
#include "tests/support/folders.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

namespace arkvel::testing {

namespace {

// The temporary folder by its long name, without the trailing backslash:
// what a program started in it reports as its current folder.
std::wstring LongTempFolder() {
    std::vector<wchar_t> temp(32768);
    const DWORD n = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    std::vector<wchar_t> longName(32768);
    const DWORD m = GetLongPathNameW(temp.data(), longName.data(), static_cast<DWORD>(longName.size()));
    // GetLongPathNameW returns 0 on failure; the short form from GetTempPathW is then used, with
    // its length n.
    std::wstring folder = m > 0 ? std::wstring(longName.data(), m) : std::wstring(temp.data(), n);
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

} // namespace

TempFolder::TempFolder(const std::string& prefix) {
    // The counter is static, so later folders in the same process start past the numbers already
    // tried.
    static unsigned counter = 0;
    const std::wstring base = LongTempFolder() + L"\\" + std::filesystem::path(prefix).wstring() + L"-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-";
    for (;;) {
        const std::wstring candidate = base + std::to_wstring(++counter);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
        // Only a name that already exists moves on to the next number; any other failure ends the
        // loop by throwing.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make a temporary folder under " +
                                     std::filesystem::path(LongTempFolder()).string());
    }
}

} // namespace arkvel::testing
