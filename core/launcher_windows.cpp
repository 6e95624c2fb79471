#include "core/launcher.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/wide_windows.h"
#include "core/run_script.h"

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace arkvel {
namespace {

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
        throw ActionError(Fill(Said("arkvel::Core", "The system folder holding cmd.exe could not be found: %1."),
                               {SystemMessage(GetLastError())}));
    return std::wstring(folder.data(), n) + L"\\cmd.exe";
}

// The script's name is plain ASCII.
std::wstring RunScriptNameWide() {
    const std::string_view name = kRunScriptName;
    return std::wstring(name.begin(), name.end());
}

// cmd.exe reads "run.bat" itself, by name, so the job's script bytes and
// heading are not used here: the file's bytes stay exactly as written.
class ConsoleLauncher : public Launcher {
public:
    ~ConsoleLauncher() override {
        if (waiter_.joinable())
            waiter_.join();
        for (HANDLE process : consoles_)
            CloseHandle(process);
    }

    void StartRunBat(const ConsoleJob& job) override {
        const std::wstring interpreter = SystemCommandInterpreter();
        // /d: no AutoRun commands from the registry; /v:off: "!" stays a
        // plain character whatever the user's default.
        std::wstring commandLine = L"\"" + interpreter + L"\" /d /v:off /c " + RunScriptNameWide();
        std::wstring title = ToWide(job.title);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // The new console's window title.
        startup.lpTitle = title.empty() ? nullptr : title.data();
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &process))
            throw ActionError(Fill(Said("arkvel::Core", "Could not start %1 to run %2: %3."),
                                   {ToUtf8(interpreter), kRunScriptName, SystemMessage(GetLastError())}));
        // Nothing waits for the console: it belongs to the user from here on.
        // Its handle is kept for a program that ends after the action.
        CloseHandle(process.hThread);
        consoles_.push_back(process.hProcess);
    }

    // cmd.exe reads "run.bat" line by line as it runs it: a console has
    // its script only when it has ended.
    void WhenSettled(std::function<void()> done) override {
        if (consoles_.empty() || waiter_.joinable())
            return done();
        waiter_ = std::thread([consoles = consoles_, done = std::move(done)] {
            for (HANDLE process : consoles)
                WaitForSingleObject(process, INFINITE);
            done();
        });
    }

private:
    std::vector<HANDLE> consoles_;
    std::thread waiter_;
};

} // namespace

// cmd.exe lies in the system folder and ends only when the user closes the
// window, so there is neither a helper to find nor a failure to report later.
std::unique_ptr<Launcher> MakePlatformLauncher(const std::string&, LaunchFailureReport) {
    return std::make_unique<ConsoleLauncher>();
}

} // namespace arkvel
