#include "core/launcher.h"

#include "core/errors.h"
#include "core/wide_windows.h"
#include "core/run_script.h"

#include <windows.h>

#include <string>
#include <vector>

namespace arkvel {
namespace {

// The system's own sentence for an error code, without its line end.
std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (n == 0)
        return "error " + std::to_string(code);
    std::wstring text(buffer, n);
    LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return ToUtf8(text);
}

// cmd.exe from the system folder, never looked up through the search path,
// so a cmd.exe lying in the current folder is never run.
std::wstring SystemCommandInterpreter() {
    std::vector<wchar_t> folder(MAX_PATH);
    UINT n = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (n >= folder.size()) {
        folder.resize(n);
        n = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (n == 0 || n >= folder.size())
        throw ActionError("The system folder holding cmd.exe could not be found: " + SystemMessage(GetLastError()) +
                          ".");
    return std::wstring(folder.data(), n) + L"\\cmd.exe";
}

// The script's name is plain ASCII.
std::wstring RunScriptNameWide() {
    const std::string_view name = kRunScriptName;
    return std::wstring(name.begin(), name.end());
}

class ConsoleLauncher : public Launcher {
public:
    void StartRunBat() override {
        const std::wstring interpreter = SystemCommandInterpreter();
        // /d: no AutoRun commands from the registry; /v:off: "!" stays a
        // plain character whatever the user's default.
        std::wstring commandLine = L"\"" + interpreter + L"\" /d /v:off /c " + RunScriptNameWide();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &process))
            throw ActionError("Could not start " + ToUtf8(interpreter) + " to run " + kRunScriptName + ": " +
                              SystemMessage(GetLastError()) + ".");
        // Nothing waits for the console: it belongs to the user from here on.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

} // namespace

std::unique_ptr<Launcher> MakePlatformLauncher(const std::string&) { return std::make_unique<ConsoleLauncher>(); }

} // namespace arkvel
