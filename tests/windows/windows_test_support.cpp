#include "tests/windows/windows_test_support.h"

#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace arkvel::testing {

std::wstring ProgramFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    const std::wstring self(path.data(), n);
    return self.substr(0, self.find_last_of(L'\\'));
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

std::wstring CurrentFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    return std::wstring(path.data(), n);
}

// The temporary folder by its long name, without the trailing backslash.
std::wstring TempFolder() {
    std::vector<wchar_t> temp(32768);
    DWORD n = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    std::vector<wchar_t> longName(32768);
    const DWORD m = GetLongPathNameW(temp.data(), longName.data(), static_cast<DWORD>(longName.size()));
    std::wstring folder = m > 0 ? std::wstring(longName.data(), m) : std::wstring(temp.data(), n);
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

} // namespace

ScratchFolder::ScratchFolder() : previous_(CurrentFolder()) {
    static unsigned counter = 0;
    const std::wstring base = TempFolder() + L"\\arkvel-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    do
        path_ = base + std::to_wstring(++counter);
    while (!CreateDirectoryW(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    if (!SetCurrentDirectoryW(path_.c_str()))
        throw std::runtime_error("cannot enter the scratch folder " + ToUtf8(path_));
}

ScratchFolder::~ScratchFolder() {
    SetCurrentDirectoryW(previous_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
}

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
    for (std::size_t i = 0; i < family.size(); ++i)
        for (const auto& process : all)
            if (process.th32ParentProcessID == family[i] && process.th32ProcessID != family[i])
                family.push_back(process.th32ProcessID);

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
