#include "app/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace arkvel::app {

QStringList ProgramArguments(int, char*[]) {
    // The command line as UTF-16, so every name arrives whole whatever the
    // code page; argv holds it in the code page only.
    QStringList arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(words[i]));
    LocalFree(words);
    return arguments;
}

// The system hands the arguments over as UTF-16: they are text.
QStringList ArgumentsNotText(int, char*[]) { return {}; }

namespace {

bool WriteTo(HANDLE handle, const QString& text) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdWString();
        return WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
    }
    const QByteArray bytes = text.toUtf8();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0;
}

} // namespace

void PrintCommandLineText(const CommandLine& commandLine) {
    // A GUI program has no console of its own: it writes where its output
    // was sent, else to the console it was started from, else it shows the
    // text in a message box (started from Explorer).
    const DWORD which = commandLine.toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (WriteTo(GetStdHandle(which), commandLine.text))
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = WriteTo(console, commandLine.text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        if (written)
            return;
    }
    const std::wstring text = commandLine.text.toStdWString();
    MessageBoxW(nullptr, text.c_str(), L"Arkvel",
                MB_OK | (commandLine.toStandardError ? MB_ICONWARNING : MB_ICONINFORMATION));
}

} // namespace arkvel::app
