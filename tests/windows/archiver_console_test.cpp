// The Windows archiver in a console of the test's own, on a display: what
// it prints is shown as the very characters, whatever the console's code
// page, names beyond the system's code page are stored and extracted, the
// code page is left as the user had it, and a passphrase typed
// with letters outside that page opens the archive when given again
// through a pipe.
#include "tests/windows/windows_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace arkvel {
namespace {

using testing::ProgramFolder;
using testing::TempCurrentFolder;
using testing::ToUtf8;
using testing::ToWide;

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

std::wstring Archiver() { return ProgramFolder() + L"\\qzm0969.exe"; }

// Runs the archiver with the given standard handles and waits for its end;
// returns its exit status, or -1 when it did not start or end in time.
int RunArchiver(const std::wstring& arguments, HANDLE input, HANDLE output) {
    std::wstring line = L"\"" + Archiver() + L"\" " + arguments;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input;
    start.hStdOutput = output;
    start.hStdError = output;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
        return -1;
    CloseHandle(process.hThread);
    DWORD status = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

// A pipe whose read end the child inherits as its standard input, holding
// the text and then its end.
HANDLE PipeHolding(const std::string& text) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0))
        return nullptr;
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    DWORD written = 0;
    WriteFile(write, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(write);
    return read;
}

HANDLE Nul() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       OPEN_EXISTING, 0, nullptr);
}

// The text of a screen buffer, its lines joined with '\n' and their
// trailing blanks cut.
std::wstring ScreenText(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info))
        return L"<no screen buffer>";
    std::wstring text;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
        std::wstring line(row.data(), read);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += line + L'\n';
    }
    return text;
}

// Types the text into the console's input as key presses, Enter at the end.
bool TypeLine(HANDLE input, const std::wstring& text) {
    std::vector<INPUT_RECORD> keys;
    for (wchar_t c : text + L"\r") {
        for (BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD key{};
            key.EventType = KEY_EVENT;
            key.Event.KeyEvent.bKeyDown = down;
            key.Event.KeyEvent.wRepeatCount = 1;
            key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
            key.Event.KeyEvent.uChar.UnicodeChar = c;
            keys.push_back(key);
        }
    }
    DWORD written = 0;
    return WriteConsoleInputW(input, keys.data(), static_cast<DWORD>(keys.size()), &written) && written == keys.size();
}

// A screen buffer of the test's console that a child can inherit.
HANDLE NewScreen() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
}

class ArchiverConsole : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(GetFileAttributesW(Archiver().c_str()), INVALID_FILE_ATTRIBUTES) << "no archiver beside the test";
        // A console of the test's own, whatever it was started with.
        FreeConsole();
        ASSERT_TRUE(AllocConsole()) << "no console: " << GetLastError();
        screen_.h = NewScreen();
        ASSERT_NE(screen_.h, INVALID_HANDLE_VALUE) << "no console screen buffer: " << GetLastError();
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        input_.h = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(input_.h, INVALID_HANDLE_VALUE) << "no console input: " << GetLastError();
        FlushConsoleInputBuffer(input_.h);
        codePage_ = GetConsoleOutputCP();
    }
    void TearDown() override { SetConsoleOutputCP(codePage_); }

    TempCurrentFolder scratch_;
    Handle screen_, input_;
    UINT codePage_ = 0;
};

void MakeFile(const std::wstring& name) {
    Handle file;
    file.h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file.h, INVALID_HANDLE_VALUE) << "cannot make " << ToUtf8(name) << ": " << GetLastError();
}

TEST_F(ArchiverConsole, NamesShowAsThemselvesAndTheCodePageStays) {
    // "¾" and "¤" are not in code page 437, the console's here.
    const std::wstring name = L"\u00fc \u00be \u00a4.txt";
    MakeFile(name);
    Handle nul;
    nul.h = Nul();
    ASSERT_EQ(RunArchiver(L"C names.qzm \"" + name + L"\"", nul.h, nul.h), 0);

    ASSERT_EQ(RunArchiver(L"L names.qzm", input_.h, screen_.h), 0);
    const std::wstring shown = ScreenText(screen_.h);
    EXPECT_NE(shown.find(name), std::wstring::npos) << ToUtf8(shown);
    EXPECT_EQ(GetConsoleOutputCP(), codePage_) << "the console's code page was changed";
}

// Names beyond the system's code page (Cyrillic and CJK on a Western
// system) are stored, listed in the console as themselves, and extracted
// under their own names.
TEST_F(ArchiverConsole, NamesBeyondTheCodePageAreStoredListedAndExtracted) {
    const std::wstring names[] = {L"\u0416\u0451\u043b\u0442\u044b\u0439.txt", L"\u65e5\u672c\u8a9e.txt"};
    for (const auto& name : names)
        MakeFile(name);
    Handle nul;
    nul.h = Nul();
    ASSERT_EQ(RunArchiver(L"C wide.qzm " + names[0] + L" " + names[1], input_.h, screen_.h), 0)
        << ToUtf8(ScreenText(screen_.h));
    Handle listing;
    listing.h = NewScreen();
    ASSERT_EQ(RunArchiver(L"L wide.qzm", input_.h, listing.h), 0);
    const std::wstring listed = ScreenText(listing.h);
    for (const auto& name : names)
        EXPECT_NE(listed.find(name), std::wstring::npos) << ToUtf8(name) << "\n" << ToUtf8(listed);
    ASSERT_EQ(RunArchiver(L"X wide.qzm -tout", nul.h, nul.h), 0);
    for (const auto& name : names)
        EXPECT_NE(GetFileAttributesW((L"out\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << ToUtf8(name);
}

TEST_F(ArchiverConsole, TypedPassphraseOutsideTheCodePageOpensThroughAPipe) {
    MakeFile(L"a.txt");
    const std::wstring passphrase = L"\u0436\u20ac\u00f6 sesame";
    ASSERT_TRUE(TypeLine(input_.h, passphrase)) << GetLastError();
    ASSERT_TRUE(TypeLine(input_.h, passphrase)) << GetLastError();
    ASSERT_EQ(RunArchiver(L"C -CA sealed.qzm a.txt", input_.h, screen_.h), 0) << ToUtf8(ScreenText(screen_.h));
    EXPECT_EQ(ScreenText(screen_.h).find(L"\u20ac"), std::wstring::npos) << "the passphrase was echoed";

    Handle nul, right, wrong;
    nul.h = Nul();
    right.h = PipeHolding(ToUtf8(passphrase) + "\n");
    EXPECT_EQ(RunArchiver(L"T sealed.qzm", right.h, nul.h), 0) << "the typed passphrase did not arrive as typed";
    wrong.h = PipeHolding("sesame\n");
    EXPECT_EQ(RunArchiver(L"T sealed.qzm", wrong.h, nul.h), 3) << "another passphrase opened it";
}

} // namespace
} // namespace arkvel
