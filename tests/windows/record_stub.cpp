// Stands in for the archiver in the console tests. When ARKVEL_HOLD_EVENT
// names an event, it first waits a bounded time for it: the test sets it
// only once StartRunBat has returned, so a launcher that waits for the
// console shows up as "not released". Then it writes, as UTF-8, into
// "record.txt" beside itself: "released" or "not released", the command
// line Windows gave it, its current folder, and each argument as the C
// runtime split it, one a line. Last it sets the event named by
// ARKVEL_RECORD_EVENT, so the test can wait for the record without polling.
#include "core/wide_windows.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using arkvel::ToUtf8;

std::wstring OwnFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring self(path.data(), n);
    return self.substr(0, self.find_last_of(L'\\'));
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[256];
    const DWORD n = GetEnvironmentVariableW(name, value, 256);
    return n > 0 && n < 256 ? std::wstring(value, n) : std::wstring();
}

bool WaitForRelease() {
    const std::wstring name = Environment(L"ARKVEL_HOLD_EVENT");
    if (name.empty())
        return true;
    HANDLE hold = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
    if (!hold)
        return false;
    const bool released = WaitForSingleObject(hold, 10000) == WAIT_OBJECT_0;
    CloseHandle(hold);
    return released;
}

std::wstring CurrentFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    return std::wstring(path.data(), n);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::string record = WaitForRelease() ? "released\n" : "not released\n";
    record += ToUtf8(GetCommandLineW()) + "\n" + ToUtf8(CurrentFolder()) + "\n";
    for (int i = 0; i < argc; ++i)
        record += ToUtf8(argv[i]) + "\n";

    const std::wstring path = OwnFolder() + L"\\record.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != record.size())
        return 2;

    const std::wstring recorded = Environment(L"ARKVEL_RECORD_EVENT");
    if (HANDLE event = recorded.empty() ? nullptr : OpenEventW(EVENT_MODIFY_STATE, FALSE, recorded.c_str())) {
        SetEvent(event);
        CloseHandle(event);
    }
    return 0;
}
