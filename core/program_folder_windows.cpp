/*
 * Finds the running program's folder on Windows from its module path, as UTF-8, and judges whether
 * command lines can name it. The buffer starts at MAX_PATH and doubles while the path fills it. A
 * folder that has no UTF-8 form or holds a quote or control character is returned empty, with a
 * sentence saying why.
 */
#include "core/program_folder.h"

#include "core/wide_windows.h"

#include <windows.h>

#include <vector>

namespace arkvel {

ProgramFolder FindProgramFolder() {
    const std::string cannot = "The folder holding the program cannot be found";
    const std::string consequence = " The archiver cannot be started.";
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {{}, cannot + ": " + SystemMessage(GetLastError()) + "." + consequence};
        // GetModuleFileNameW returns the full buffer size when it truncates, so only a shorter
        // result is the whole path.
        if (n < buffer.size()) {
            std::wstring path(buffer.data(), n);
            // Either separator ends the folder: C:\Tools\app.exe gives C:\Tools.
            const std::size_t slash = path.find_last_of(L"\\/");
            if (slash == std::wstring::npos)
                return {{}, cannot + "." + consequence};
            const std::wstring folder = path.substr(0, slash);
            // A name with a lone surrogate has no UTF-8 form.
            const int size = static_cast<int>(folder.size());
            if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, folder.data(), size, nullptr, 0, nullptr, nullptr) <=
                0)
                return {{}, "The name of the folder holding the program cannot be written as text." + consequence};
            std::string utf8 = ToUtf8(folder);
            std::string problem = ProgramFolderProblem(utf8);
            // Cleared so that an unusable folder is never returned alongside its problem.
            if (!problem.empty())
                utf8.clear();
            return {utf8, problem};
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace arkvel
