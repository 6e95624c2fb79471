/*
 * Implements the Windows test helpers: finding the test program's folder, reading a whole file as
 * raw bytes, testing whether a path exists, and ending the processes the test started.
 * EndChildProcesses takes one snapshot of all processes and grows a list of descendants by parent
 * ID, then terminates every member except the first, which is the test process itself.
 */
#include "tests/windows/windows_test_support.h"

#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace arkvel::testing {

std::wstring ProgramFolder() {
    std::vector<wchar_t> path(32768);
    // With a null module the path is that of the running executable; n is the number of characters
    // written.
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    const std::wstring self(path.data(), n);
    // Cuts at the last backslash, so "C:\build\tests.exe" gives "C:\build".
    return self.substr(0, self.find_last_of(L'\\'));
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
    // Binary mode keeps CR LF pairs and code page bytes exactly as stored, which the run.bat byte
    // comparisons depend on.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void EndChildProcesses() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    std::vector<PROCESSENTRY32W> all;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        all.push_back(entry);
    CloseHandle(snapshot);

    std::vector<DWORD> family{GetCurrentProcessId()};
    // An index loop because family grows while it is walked; a grandchild is found once its
    // parent's index is reached.
    for (std::size_t i = 0; i < family.size(); ++i)
        for (const auto& process : all)
            if (process.th32ParentProcessID == family[i] && process.th32ProcessID != family[i])
                family.push_back(process.th32ProcessID);

    // Starts at 1 so the test process itself is left running.
    for (std::size_t i = 1; i < family.size(); ++i) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, family[i]);
        if (!process)
            continue;
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
}

} // namespace arkvel::testing
