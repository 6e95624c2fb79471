// Stands in for the archiver in the console tests. Writes, as UTF-8, into
// "record.txt" beside itself: the command line Windows gave it, its current
// folder, then each argument as the C runtime split it, one a line. Then it
// sets the event named by ARKVEL_RECORD_EVENT, if any, so a test can wait
// for the record without polling.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string ToUtf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring OwnFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring self(path.data(), n);
    return self.substr(0, self.find_last_of(L'\\'));
}

std::wstring CurrentFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    return std::wstring(path.data(), n);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::string record = ToUtf8(GetCommandLineW()) + "\n" + ToUtf8(CurrentFolder()) + "\n";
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

    wchar_t eventName[256];
    const DWORD n = GetEnvironmentVariableW(L"ARKVEL_RECORD_EVENT", eventName, 256);
    if (n > 0 && n < 256) {
        if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName)) {
            SetEvent(event);
            CloseHandle(event);
        }
    }
    return 0;
}
